#pragma once

#include "model/QVBaseAttributeModel.h"

#include <memory>

class QVModelAnimation;
class QVModelSpriteContainer;

// The animation of an asset. Each copy owns a deep clone of the animation; the
// loop flag follows the linked animation's "Loop".
class QVBaseAttributeAnimation : public QVBaseAttributeModel<QVModelAnimation> {
public:
    QVBaseAttributeAnimation(const std::string& name, QVModel* owner, uint32_t flags = 0);
    // Takes the loop flag; the sprite container stays empty.
    QVBaseAttributeAnimation(const std::string& name, QVModel* owner, const QVBaseAttributeAnimation& source);

    virtual QVModel::Pointer getSpriteContainer() const { return mSpriteContainer; }
    // The same, as a sprite container; empty for a model of another kind.
    std::shared_ptr<QVModelSpriteContainer> spriteContainer() const;
    // Shows the container through the linked animation, made and stored
    // when there is none: its frames become one image object of the
    // container, lasting the container's frames at 30 a second.
    void setAnimation(const std::shared_ptr<QVModelSpriteContainer>& container);
    bool loop() const { return mLoop; }

    void unpackConnections(const QVPackMap& map) override;
    void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) override;

private:
    void takeLoopOfAnimation();
    // The linked animation with its frames removed, or a new stored one.
    std::shared_ptr<QVModelAnimation> emptiedAnimation();

    bool mLoop = true;
    QVModel::Pointer mSpriteContainer;
};

class QVAttributeAnimation : public QVAttributeClass<QVAttributeAnimation, QVBaseAttributeAnimation> {
public:
    static constexpr const char* kClassName = "QVAttributeAnimation";

    using QVAttributeClass::QVAttributeClass;
};
