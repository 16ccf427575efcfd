#pragma once

namespace cocos2d {

class CCEvent;
class CCSet;
class CCTouch;

// The touch part of an object. A targeted delegate gets one touch at a time
// and claims it by answering true in ccTouchBegan; the later calls of that
// touch then reach only the claimers. A standard delegate gets the touches no
// one swallowed, all at once.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch*, CCEvent*) { return false; }
    virtual void ccTouchMoved(CCTouch*, CCEvent*) {}
    virtual void ccTouchEnded(CCTouch*, CCEvent*) {}
    virtual void ccTouchCancelled(CCTouch*, CCEvent*) {}

    virtual void ccTouchesBegan(CCSet*, CCEvent*) {}
    virtual void ccTouchesMoved(CCSet*, CCEvent*) {}
    virtual void ccTouchesEnded(CCSet*, CCEvent*) {}
    virtual void ccTouchesCancelled(CCSet*, CCEvent*) {}
};

} // namespace cocos2d
