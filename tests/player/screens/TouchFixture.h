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

    // A control of scale (2, 1) centred on that view point claims touches
    // within 100 units left and right and 50 up and down, and no others.
    void expectsAreaOfScaleTwoByOneAround(float x, float y) {
        const struct {
            float dx, dy;
            bool claimed;
        } cases[] = {{0, 0, true},   {-99, 0, true}, {99, 0, true},  {-101, 0, false}, {101, 0, false},
                     {0, -49, true}, {0, 49, true},  {0, -51, false}, {0, 51, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
            EXPECT_EQ(claims(x + c.dx, y + c.dy), c.claimed);
        }
    }

    Behind behind;

private:
    void handle(void (cocos2d::CCEGLView::*phase)(int, const int[], const float[], const float[]), float x, float y) {
        const int ids[] = {1};
        const float xs[] = {x}, ys[] = {y};
        (view.*phase)(1, ids, xs, ys);
    }
};
