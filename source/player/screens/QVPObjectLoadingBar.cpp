/*
 * Draws an outlined bar filled from the left by the loading progress, centred on the position the
 * model gives. draw refreshes the placement during the visit, and the bar is drawn after that.
 */
#include "player/screens/QVPObjectLoadingBar.h"

#include "CCDrawingPrimitives.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "player/screens/QVPLoadingProgress.h"
#include "player/screens/QVPModelPlacement.h"

using namespace cocos2d;

namespace {

const ccColor4F kBarColour = {0.75f, 0.75f, 0.75f, 0.75f};

// The share of the package loaded, in [0, 1].
float loadedShare() {
    // Turns percent into a share, so 40 gives 0.4.
    return static_cast<float>(shownLoadingProgress()) / 100.0f;
}

} // namespace

QVPObjectLoadingBar* QVPObjectLoadingBar::create(const std::shared_ptr<QVModelObjectLoadingBar>& model) {
    if (!model) return nullptr;
    auto* bar = new QVPObjectLoadingBar();
    bar->init();
    bar->autorelease();
    bar->mModel = model;
    placeNodeFromModel(*bar, *model, 0, 0);
    holdModelWithItsSize(*bar, model);
    return bar;
}

void QVPObjectLoadingBar::update(float dt) {
    if (!mModel) return;
    mElapsedTime += dt;
    placeNodeFromModel(*this, *mModel, mElapsedTime, mTransitionState);
    setChildrenOpacity(*this, mModel->getOpacity(mElapsedTime, mTransitionState));
}

void QVPObjectLoadingBar::draw() {
    // A zero step places the bar again without advancing its time.
    update(0);
}

// A hidden bar draws nothing, like any hidden node.
void QVPObjectLoadingBar::visit() {
    // The node's own transform is undone when this returns, so the bar is drawn in the parent's
    // coordinates from getPosition, and over any children.
    CCNode::visit();
    if (!isVisible()) return;
    const CCPoint centre = getPosition();
    const CCPoint bottomLeft(centre.x - kWidth / 2, centre.y - kHeight / 2);
    ccDrawColor4F(kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    ccDrawRect(bottomLeft, CCPoint(centre.x + kWidth / 2, centre.y + kHeight / 2));
    // At a share of 0.4 the fill ends at four tenths of the width.
    ccDrawSolidRect(bottomLeft, CCPoint(bottomLeft.x + kWidth * loadedShare(), centre.y + kHeight / 2), kBarColour);
}
