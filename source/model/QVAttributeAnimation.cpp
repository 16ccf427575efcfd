#include "model/QVAttributeAnimation.h"

#include "model/QVAttributeBool.h"
#include "model/game/QVModelSpriteContainer.h"

QVBaseAttributeAnimation::QVBaseAttributeAnimation(const std::string& name, QVModel* owner, uint32_t flags)
    : QVBaseAttributeModel(name, owner, flags) {}

QVBaseAttributeAnimation::QVBaseAttributeAnimation(const std::string& name, QVModel* owner,
                                                   const QVBaseAttributeAnimation& source)
    : QVBaseAttributeModel(name, owner, source), mLoop(source.mLoop) {
    mLink.relinkToDeepClone();
}

std::shared_ptr<QVModelSpriteContainer> QVBaseAttributeAnimation::spriteContainer() const {
    return castModelKindOf<QVModelSpriteContainer>(getSpriteContainer());
}

void QVBaseAttributeAnimation::unpackConnections(const QVPackMap& map) {
    QVBaseAttributeModel::unpackConnections(map);
    takeLoopOfAnimation();
}

void QVBaseAttributeAnimation::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    QVBaseAttributeModel::loadConnectionsFromDictionary(dictionary);
    takeLoopOfAnimation();
}

void QVBaseAttributeAnimation::takeLoopOfAnimation() {
    if (!linkedModel()) {
        return;
    }
    if (const QVAttributeBool* loop = linkedModel()->attribute<QVAttributeBool>("Loop")) {
        mLoop = loop->value();
    }
}
