/*
 * Keeps an animation attribute in step with the model it links to. After either loader has
 * restored the link, the loop flag is read from the linked animation. In the other direction,
 * setAnimation rebuilds the linked animation's content from a sprite container, and passes the
 * flag on only to an animation it has to create.
 */
#include "model/QVAttributeAnimation.h"

#include "model/QVAttributeBool.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectImage.h"

QVBaseAttributeAnimation::QVBaseAttributeAnimation(const std::string& name, QVModel* owner, uint32_t flags)
    : QVBaseAttributeModel(name, owner, flags) {}

QVBaseAttributeAnimation::QVBaseAttributeAnimation(const std::string& name, QVModel* owner,
                                                   const QVBaseAttributeAnimation& source)
    : QVBaseAttributeModel(name, owner, source), mLoop(source.mLoop) {
    // The link came with the base copy; without a clone of its own, emptying this animation would
    // empty the source's too.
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

// Without a link, or without a "Loop" attribute on the linked model, the flag keeps its value.
void QVBaseAttributeAnimation::takeLoopOfAnimation() {
    if (!linkedModel()) {
        return;
    }
    if (const QVAttributeBool* loop = linkedModel()->attribute<QVAttributeBool>("Loop")) {
        mLoop = loop->value();
    }
}

void QVBaseAttributeAnimation::setAnimation(const std::shared_ptr<QVModelSpriteContainer>& container) {
    // Emptied before the container is looked at, so a null container clears the animation and
    // still sends the notice.
    const std::shared_ptr<QVModelAnimation> animation = emptiedAnimation();
    mSpriteContainer = container;
    if (container) {
        const std::shared_ptr<QVModelObjectImage> image = QVModelObjectImage::createNamed(container->name());
        QVModelController::shared().addModel(image, QVModelController::kAppend);
        image->setImage(container);
        animation->addChild(image);
        // 45 frames give 1.5 seconds, in place of the 3 a new animation starts with.
        animation->setDuration(static_cast<float>(container->frames().size()) / 30.0f);
    }
    notifyChanged(kValueChanged);
}

std::shared_ptr<QVModelAnimation> QVBaseAttributeAnimation::emptiedAnimation() {
    if (const std::shared_ptr<QVModelAnimation> linked = value()) {
        linked->removeAllFrames();
        return linked;
    }
    const std::shared_ptr<QVModelAnimation> made = QVModelController::shared().createModel<QVModelAnimation>();
    made->setLoop(mLoop);
    made->setDuration(3);
    mLink.set(made);
    return made;
}
