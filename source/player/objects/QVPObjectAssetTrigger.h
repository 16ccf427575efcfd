#pragma once

#include "player/world/QVPObjectAsset.h"

#include <cstdint>
#include <memory>
#include <utility>

class QVModelObjectAsset;
class QVPScreenScene;

// An asset object that only notices what touches it: teleports, gatekeepers,
// screen jumps and logic objects. It collides with characters, and its body is a dynamic
// sensor without gravity, so that it reports contacts with static,
// kinematic and dynamic bodies alike and stays in place.
class QVPObjectAssetTrigger : public QVPObjectAsset {
public:
    QVPObjectAssetTrigger(std::shared_ptr<QVModelObjectAsset> model, uint32_t typeFlags);

    // The asset object's body, made a dynamic sensor with a gravity scale of 0.
    void createPhysicsBody(b2World& world, bool mayOmit) override;

protected:
    // A character that triggers: type bit 1, but not a spawner (the
    // character's hidden bullet spawner carries the bit too).
    static bool isTriggeringCharacter(const QVPObject& object);
    // The world scene of the screen controller's current world screen; null
    // while no world is shown.
    static QVPScreenScene* currentWorldScene();

    template <class Trigger, class Model> static Trigger* createAutoreleased(std::shared_ptr<Model> model) {
        auto* trigger = new Trigger(std::move(model));
        trigger->autorelease();
        return trigger;
    }
};
