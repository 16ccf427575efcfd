/*
 * Works out the size, position and scale of a placed object at a given time, and moves positions
 * laid out on a fixed design screen to the edges of the visible area. getPositionStuckToEdge()
 * starts from getPosition() and treats each axis separately through ScreenAxis.
 */
#include "model/objects/QVModelObject.h"

#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSpriteContainer.h"

#include "CCDirector.h"

#include <initializer_list>

namespace {

// One axis of the screen: the design length and the visible part.
struct ScreenAxis {
    float design;
    float visible;
    float origin;

    // Keeps the distance to the far edge (right or top) of the design screen.
    float toFarEdge(float p) const { return (visible + origin) - (design - p); }
    // Keeps the distance to the visible origin.
    float toNearEdge(float p) const { return origin + p; }
    // The far edge beyond 70 % of the design length, the near one below 30 %.
    float toNearestEdge(float p) const {
        // For a design length of 1136 the limits are 795.2 and 340.8. With a visible length of
        // 1024 and an origin of 56, 900 becomes 1080 - 236 = 844, 200 becomes 256 and 568 stays as
        // it is.
        if (double{p} > double{design} * 0.7) {
            return toFarEdge(p);
        }
        if (double{p} < double{design} * 0.3) {
            return toNearEdge(p);
        }
        return p;
    }
};

bool isOneOf(const std::string& edges, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (edges == name) {
            return true;
        }
    }
    return false;
}

cocos2d::CCSize designSize() {
    // Any orientation other than landscape gives the upright size.
    const bool landscape =
        QVModelGeneralSettings::shared()->getOrientation() == QVModelGeneralSettings::OrientationLandscape;
    return landscape ? cocos2d::CCSize(1136, 640) : cocos2d::CCSize(640, 1136);
}

} // namespace

cocos2d::CCSize QVBaseModelObject::getSize(float time) const {
    const std::shared_ptr<QVModelSpriteContainer> container = getSpriteContainer();
    // The base getSpriteContainer() returns nullptr, so the fallback is the normal case for
    // objects without an image.
    return container ? container->frameSourceSizeAt(time) : cocos2d::CCSize(100, 100);
}

cocos2d::CCPoint QVBaseModelObject::getPosition(float time, int state) const {
    return mPosition->value() + mPosition->animatedValue(time, state);
}

cocos2d::CCPoint QVBaseModelObject::getScale(float time, int state) const {
    // The curve is added, not multiplied: a scale of 2 with a curve value of 0.5 gives 2.5.
    return mScale->value() + mScale->animatedValue(time, state);
}

cocos2d::CCPoint QVBaseModelObject::getPositionStuckToEdge(const std::string& edges, float time, int state) const {
    cocos2d::CCPoint p = getPosition(time, state);
    const cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    const cocos2d::CCSize visible = director->getVisibleSize();
    const cocos2d::CCPoint origin = director->getVisibleOrigin();
    const cocos2d::CCSize design = designSize();
    const ScreenAxis x{design.width, visible.width, origin.x};
    const ScreenAxis y{design.height, visible.height, origin.y};
    // Decides each axis by where the point lies, then returns before the tests for named edges.
    if (edges == "kStickToAutoEdge") {
        return cocos2d::CCPoint(x.toNearestEdge(p.x), y.toNearestEdge(p.y));
    }
    // A corner name stands in one horizontal and one vertical list, so "kStickToTopRightEdge"
    // moves both axes while "kStickToRightEdge" leaves y alone. A text in none of the lists leaves
    // the position unchanged.
    if (isOneOf(edges, {"kStickToRightEdge", "kStickToTopRightEdge", "kStickToBottomRightEdge"})) {
        p.x = x.toFarEdge(p.x);
    }
    if (isOneOf(edges, {"kStickToLeftEdge", "kStickToTopLeftEdge", "kStickToBottomLeftEdge"})) {
        p.x = x.toNearEdge(p.x);
    }
    if (isOneOf(edges, {"kStickToBottomEdge", "kStickToBottomLeftEdge", "kStickToBottomRightEdge"})) {
        p.y = y.toNearEdge(p.y);
    }
    if (isOneOf(edges, {"kStickToTopEdge", "kStickToTopLeftEdge", "kStickToTopRightEdge"})) {
        p.y = y.toFarEdge(p.y);
    }
    return p;
}
