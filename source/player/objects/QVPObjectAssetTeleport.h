#pragma once

#include "player/objects/QVPObjectAssetTrigger.h"

#include <memory>

class QVModelObjectTeleport;

// A portal. A character entering an active teleport becomes its input
// object; the teleport then hands it to the world's clone queue once for
// each other teleport of its "Group ID" within its "Search Radius", which
// ignore entries from then on, so that a copy of the character appears at
// each of them at the next frame. With "Delete Input Object" the entering
// character is destroyed and the teleport is free again at once; without
// it, the character is handed on once and the teleport stays taken until
// the character is destroyed. A "Single Use" teleport goes after its
// first transfer that found a target. "Exit Only" teleports are targets
// and never take entries.
class QVPObjectAssetTeleport : public QVPObjectAssetTrigger {
public:
    explicit QVPObjectAssetTeleport(std::shared_ptr<QVModelObjectTeleport> model);
    // Autoreleased.
    static QVPObjectAssetTeleport* create(std::shared_ptr<QVModelObjectTeleport> model);
    // Leaves its input object.
    ~QVPObjectAssetTeleport() override;
    QVPObjectAssetTeleport(const QVPObjectAssetTeleport&) = delete;
    QVPObjectAssetTeleport& operator=(const QVPObjectAssetTeleport&) = delete;

    // While an input object is set, enters state 1 again: the transfer.
    // Nothing else; the asset object's update does not run.
    void update(float dt) override;
    // State 1 transfers the input object; state 5 leaves it.
    void setState(int state) override;
    // Takes an entering character as its input object, inside the step.
    void beginContact(QVPObject* other) override;

    float getGroupId() const;
    // Not retained; null when none.
    QVPObjectAsset* getInputObject() const { return mInputObject; }

private:
    void transfer();
    // Hands the input object to every target in range; whether one was.
    bool queueTargets(QVPScreenScene& scene);
    void setInputObject(QVPObjectAsset* object);
    void leaveInputObject();
    // The input object's destroy callback: the teleport is free again.
    void inputDestroyed(QVPObject* object, QVPObject* other);

    std::shared_ptr<QVModelObjectTeleport> mTeleportModel;
    QVPObjectAsset* mInputObject = nullptr;
    // The input object was handed on and stays: it is not handed on again.
    bool mInputHandedOn = false;
};
