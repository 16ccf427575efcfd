#pragma once

#include "CCDirector.h"
#include "CCTouch.h"
#include "CCTouchDelegate.h"
#include "CCTouchDispatcher.h"
#include "DisplayFixture.h"

#include <vector>

// Touches through the view (frame and design 1136 × 640, so a view point is
// a design point with y counted from the top) and a delegate behind every
// control that writes down the touches that reach it.
class TouchFixture : public DisplayFixture {
protected:
    // Claims every touch that reaches it, after the controls.
    class Behind : public cocos2d::CCObject, public cocos2d::CCTouchDelegate {
    public:
        bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override {
            ++began;
            return true;
        }
        int began = 0;
    };

    void SetUp() override {
        DisplayFixture::SetUp();
        director()->getTouchDispatcher()->addTargetedDelegate(&behind, 1, true);
    }
    void TearDown() override {
        director()->getTouchDispatcher()->removeAllDelegates();
        DisplayFixture::TearDown();
    }

    void begin(float x, float y) { handle(&cocos2d::CCEGLView::handleTouchesBegin, x, y); }
    void move(float x, float y) { handle(&cocos2d::CCEGLView::handleTouchesMove, x, y); }
    void end(float x, float y) { handle(&cocos2d::CCEGLView::handleTouchesEnd, x, y); }

    // Whether a touch beginning there is claimed before the delegate behind.
    bool claims(float x, float y) {
        const int before = behind.began;
        begin(x, y);
        end(x, y);
        return behind.began == before;
    }

    Behind behind;

private:
    void handle(void (cocos2d::CCEGLView::*phase)(int, const int[], const float[], const float[]), float x, float y) {
        const int ids[] = {1};
        const float xs[] = {x}, ys[] = {y};
        (view.*phase)(1, ids, xs, ys);
    }
};
