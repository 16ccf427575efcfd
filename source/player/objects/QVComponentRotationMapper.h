#pragma once

#include "player/objects/QVComponent.h"

class QVPAnimationObject;

// Shows an animation whose frame follows the angle of the owner's body, so
// that a rolling object shows a pre-drawn frame per angle. It switches
// itself on at its first update with time passing, and off on a spawner
// template or a dying owner.
class QVComponentRotationMapper : public QVComponent {
public:
    QVComponentRotationMapper();
    // Releases its animation.
    ~QVComponentRotationMapper() override;

    void update(float dt) override;
    void setOwner(QVPObjectAsset* owner) override;
    void ownerStateChanged() override;
    // The owner's rotation back to 0.
    void reset() override;
    // Switching on shows the animation at priority 3, switching off takes it
    // away; setting the flag it already has changes nothing.
    void setActive(bool active) override;

    QVPAnimationObject* getAnimation() const { return mAnimation; }
    // The frame the angle chose last; -1 before any.
    int getFrame() const { return mFrame; }

    // The frame of a body angle among that many frames; the count itself
    // for a negative angle of a whole turn, which shows the first frame.
    static int frameOfAngle(double degrees, int frameCount);

private:
    QVPAnimationObject* mAnimation = nullptr;
    bool mStartPending = true;
    int mFrame = -1;
};
