#pragma once

#include "CCNode.h"
#include "CCTouchDelegate.h"

#include <chrono>
#include <functional>
#include <memory>

class QVModelObjectSwipeControl;

// An invisible touch area of a swipe control model: a touch that moves more
// than 30 units within half a second of its start sends one swipe code to
// the input controller's subscribers (13 left, 14 right, 15 up, 16 down),
// the horizontal first. It claims touches in its area while its screen is
// in the running scene; the screen takes it off the touch dispatcher.
class QVPObjectSwipeControl : public cocos2d::CCNode, public cocos2d::CCTouchDelegate {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The autoreleased control of the model, registered with the director's
    // touch dispatcher as a swallowing targeted delegate of priority 0.
    static QVPObjectSwipeControl* create(const std::shared_ptr<QVModelObjectSwipeControl>& model);

    // Places the node at the model's position and holds the model; without
    // one the node goes to (0, 0) and claims nothing.
    void setModel(std::shared_ptr<QVModelObjectSwipeControl> model);
    const std::shared_ptr<QVModelObjectSwipeControl>& getModel() const { return mModel; }
    // The monotonic clock that times a swipe; tests hand their own.
    void setClock(Clock clock) { mClock = std::move(clock); }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    QVPObjectSwipeControl() = default;

    void clearSwipe();

    std::shared_ptr<QVModelObjectSwipeControl> mModel;
    // Where the touch began, in view coordinates; (0, 0) when no swipe is on.
    cocos2d::CCPoint mStartPoint;
    std::chrono::steady_clock::time_point mStartTime;
    Clock mClock = std::chrono::steady_clock::now;
};
