#include "player/screens/QVPObjectMeter.h"

#include "CCArray.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectMeter.h"
#include "player/QVPInputCharacter.h"
#include "player/QVPInputController.h"
#include "player/objects/QVComponentHealth.h"
#include "player/screens/QVPModelPlacement.h"
#include "player/world/QVPObject.h"

#include "DebugLog.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

// "Animation Speed" as a share of the maximum per update; a negative or not
// a number speed leaves the bar where it is.
float stepFractionOf(float speed) {
    return speed > 0 ? speed / 100 : 0;
}

// A sprite of the container; it carries one reference for the caller.
CCSprite* spriteOf(const std::shared_ptr<QVModelSpriteContainer>& container) {
    return container ? container->getSprite(1.0f, true) : nullptr;
}

// The first character the input controller holds, or null.
QVPInputCharacter* firstCharacter() {
    CCArray* characters = QVPInputController::shared()->getCharacters();
    return characters->count() > 0 ? dynamic_cast<QVPInputCharacter*>(characters->objectAtIndex(0)) : nullptr;
}

} // namespace

QVPObjectMeter* QVPObjectMeter::create(const std::shared_ptr<QVModelObjectMeter>& model) {
    if (!model) return nullptr;
    auto* meter = new QVPObjectMeter();
    meter->init();
    meter->autorelease();
    meter->mModel = model;
    placeNodeFromModel(*meter, *model, 0, 0);
    holdModelWithItsSize(*meter, model);
    meter->addStretchedSprite(spriteOf(model->getBackgroundSprite()));
    meter->mProgressSprite = spriteOf(model->getProgressSprite());
    meter->addStretchedSprite(meter->mProgressSprite);
    meter->mStepFraction = stepFractionOf(model->getAnimationSpeed());
    if (QVPInputCharacter* character = firstCharacter()) meter->bindToCharacter(*character);
    return meter;
}

QVPObjectMeter::QVPObjectMeter() : mListenerTarget(std::make_shared<QVPObjectMeter*>(this)) {}

namespace {

// The listener a meter sets; it reaches the meter only while the meter lives.
struct MeterListener {
    std::shared_ptr<QVPObjectMeter*> target;
    void operator()(float value) const {
        if (QVPObjectMeter* meter = *target) meter->valueChanged(value);
    }
};

} // namespace

// The first character's health stops hearing this meter if it still does;
// no controller is made for that.
QVPObjectMeter::~QVPObjectMeter() {
    *mListenerTarget = nullptr;
    QVPInputController* controller = QVPInputController::existing();
    CCArray* characters = controller ? controller->getCharacters() : nullptr;
    if (!characters || characters->count() == 0) return;
    auto* object = dynamic_cast<QVPObject*>(characters->objectAtIndex(0));
    QVComponentHealth* health = object ? object->getHealthComponent() : nullptr;
    const MeterListener* listener = health ? health->listener.target<MeterListener>() : nullptr;
    if (listener && listener->target == mListenerTarget) health->listener = nullptr;
}

void QVPObjectMeter::bindToCharacter(QVPInputCharacter& character) {
    if (QVPObject* object = dynamic_cast<QVPObject*>(&character)) bindHealthComponent(*object);
}

void QVPObjectMeter::bindHealthComponent(QVPObject& object) {
    QVComponentHealth* health = object.getHealthComponent();
    if (!health) return;
    mShownValue = static_cast<float>(health->health);
    mTargetValue = mShownValue;
    health->listener = MeterListener{mListenerTarget};
    debugLog("[QVPObjectMeter] Initialize meter to health component");
    bindValue(mShownValue, static_cast<float>(health->getMaxHealth()));
}

// The sprite fills the meter's content area; the meter holds its one reference.
void QVPObjectMeter::addStretchedSprite(CCSprite* sprite) {
    if (!sprite) return;
    const CCSize& area = getContentSize();
    const CCSize& size = sprite->getContentSize();
    sprite->setScaleX(area.width / size.width);
    sprite->setScaleY(area.height / size.height);
    addChild(sprite);
    sprite->release();
}

void QVPObjectMeter::bindValue(float value, float maximum) {
    mShownValue = value;
    mTargetValue = value;
    mMaximum = std::max(maximum, value);
    redraw();
}

void QVPObjectMeter::valueChanged(float value) {
    if (!std::isfinite(value)) return;
    // An animated bar compares with where it is going, so that a value that
    // comes back to the shown one mid-animation still stops the bar there.
    if (value == (isAnimated() ? mTargetValue : mShownValue)) return;
    mMaximum = std::max(mMaximum, value);
    mTargetValue = value;
    if (isAnimated()) return;
    mShownValue = value;
    redraw();
}

bool QVPObjectMeter::isAnimated() const {
    return mModel && mModel->isAnimated();
}

void QVPObjectMeter::update(float) {
    if (!mModel) return;
    if (isAnimated() && mShownValue != mTargetValue) stepTowardsTarget();
    placeNodeStuckFromModel(*this, *mModel, mTime, mTransitionState);
}

// One step of the share of the maximum, per update whatever the frame time;
// a step past the target stops on it.
void QVPObjectMeter::stepTowardsTarget() {
    const float step = mStepFraction * mMaximum;
    if (!(step > 0)) return;
    mShownValue = mShownValue < mTargetValue ? std::min(mShownValue + step, mTargetValue)
                                             : std::max(mShownValue - step, mTargetValue);
    redraw();
}

// The progress sprite shows the left share r of its frame: the frame is
// narrowed from the sprite's full width and moved so that its left end stays.
void QVPObjectMeter::redraw() {
    if (!mProgressSprite) return;
    const float ratio = mShownValue / mMaximum;
    const float r = ratio > 0 ? std::min(ratio, 1.0f) : 0.0f;
    const CCSize full = mProgressSprite->getContentSize();
    CCSpriteFrame* frame = mProgressSprite->displayFrame();
    frame->setRect(CCRect(frame->getRect().origin, CCSize(full.width * r, full.height)));
    frame->setOffset(CCPoint((1 - r) * -full.width * 0.5f, 0));
    mProgressSprite->setDisplayFrame(frame);
}
