#pragma once

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCShaderCache.h"

#include <gtest/gtest.h>

// A 320 × 200 window showing a 320 × 200 design (one point is one pixel),
// with a running scene; after each test the director, the autorelease pool
// and the shaders start afresh.
class DesignWindowTest : public testing::Test {
protected:
    void SetUp() override {
        m_view.setFrameSize(320, 200);
        ASSERT_TRUE(m_view.openWindow())
            << "the window tests need an X display: run them through scripts/with-display";
        m_view.setDesignResolutionSize(320, 200, cocos2d::kResolutionExactFit);
        director()->setOpenGLView(&m_view);
        m_scene = cocos2d::CCScene::create();
        director()->runWithScene(m_scene);
    }
    void TearDown() override {
        director()->purgeDirector();
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
        cocos2d::CCShaderCache::purgeSharedShaderCache();
    }

    static cocos2d::CCDirector* director() { return cocos2d::CCDirector::sharedDirector(); }

    cocos2d::CCEGLView m_view;
    cocos2d::CCScene* m_scene = nullptr;
};
