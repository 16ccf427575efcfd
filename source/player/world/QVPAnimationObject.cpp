#include "player/world/QVPAnimationObject.h"

#include "model/game/QVModelAnimation.h"

#include <utility>

using namespace cocos2d;

QVPAnimationObject* QVPAnimationObject::create(std::shared_ptr<QVModelAnimation> model, QVPObject* owner,
                                               bool markSpawners) {
    QVPAnimationObject* animation = new QVPAnimationObject(std::move(model), owner, markSpawners);
    animation->autorelease();
    return animation;
}

QVPAnimationObject::QVPAnimationObject(std::shared_ptr<QVModelAnimation> model, QVPObject*, bool)
    : mModel(std::move(model)) {}

QVPAnimationObject::~QVPAnimationObject() = default;

void QVPAnimationObject::setParent(CCNode* parent) { CCNode::setParent(parent); }
void QVPAnimationObject::setVisible(bool visible) { CCNode::setVisible(visible); }
int QVPAnimationObject::getZOrder() const { return getParent() ? getParent()->getZOrder() : CCNode::getZOrder(); }
void QVPAnimationObject::update(float) {}
void QVPAnimationObject::play() { mTime = 0; }
void QVPAnimationObject::stop() { mTime = 0; }
void QVPAnimationObject::pause() {}
void QVPAnimationObject::resume() {}
void QVPAnimationObject::setFrame(int) {}
void QVPAnimationObject::setOpacityFactor(float factor) { mOpacityFactor = factor; }
void QVPAnimationObject::setWorldLayer(CCNode*) {}
CCNode* QVPAnimationObject::getImageAt(int) const { return nullptr; }
int QVPAnimationObject::getChildModelCount() const { return 0; }
int QVPAnimationObject::getFrameCount() const { return 0; }
void QVPAnimationObject::updateBoundingRect() {}
int QVPAnimationObject::getWorldZOrder() { return 0; }
