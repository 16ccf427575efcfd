#pragma once

#include "player/objects/QVComponent.h"

#include <memory>

class b2Fixture;
namespace cocos2d {
class CCNode;
}
class QVModelComponentSlide;
class QVPAnimationObject;
class QVSound;

// While a control is held ("kEventButton": any press), the owner's fixture
// is the slide shape's and the slide animation shows; the owner's own
// self-movement pauses. A press while a move or a jump holds the owner back
// waits until it is given back.
class QVComponentSlide : public QVComponent {
public:
    QVComponentSlide();
    // Releases its animation and deletes its sound.
    ~QVComponentSlide() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<QVModelComponent> model) override;
    void setOwner(QVPObjectAsset* owner) override;
    void ownerStateChanged() override;

    void startSlide(cocos2d::CCNode* sender);
    void stopSlide(cocos2d::CCNode* sender);

    bool isHeld() const { return mHeld; }
    b2Fixture* getSlideFixture() const { return mSlideFixture; }
    QVPAnimationObject* getAnimation() const { return mAnimation; }

private:
    const QVModelComponentSlide& slideModel() const;
    // The body's first fixture gives way to one of the slide shape, if any.
    void swapInSlideShape();
    // The slide's fixture, while still the body's, gives way to one of the model's own shape.
    void restoreOwnShape();

    b2Fixture* mSlideFixture = nullptr;
    QVPAnimationObject* mAnimation = nullptr;
    bool mHeld = false;
    std::unique_ptr<QVSound> mSound;
};
