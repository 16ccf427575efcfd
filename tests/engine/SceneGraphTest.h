#pragma once

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"

#include <gtest/gtest.h>

// A director with a 1136 x 640 view; everything the test made is torn down after it.
class SceneGraphTest : public testing::Test {
protected:
    void SetUp() override {
        view.setFrameSize(1136, 640);
        view.setDesignResolutionSize(1136, 640, cocos2d::kResolutionNoBorder);
        director()->setOpenGLView(&view);
    }
    void TearDown() override {
        director()->purgeDirector();
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    }

    static cocos2d::CCDirector* director() { return cocos2d::CCDirector::sharedDirector(); }

    cocos2d::CCEGLView view;
};
