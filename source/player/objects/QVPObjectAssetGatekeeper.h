#pragma once

#include "player/objects/QVPObjectAssetTrigger.h"

#include <cstdint>
#include <memory>

class QVModelObjectGatekeeper;

// A gate that counts every begin of a contact with a character, the same
// character's repeated ones too, and destroys the character of each
// contact beyond its "Passed Amount".
class QVPObjectAssetGatekeeper : public QVPObjectAssetTrigger {
public:
    explicit QVPObjectAssetGatekeeper(std::shared_ptr<QVModelObjectGatekeeper> model);
    // Autoreleased.
    static QVPObjectAssetGatekeeper* create(std::shared_ptr<QVModelObjectGatekeeper> model);

    // Inside the step: the character asks for state 5.
    void beginContact(QVPObject* other) override;

    int32_t getContactCount() const { return mContactCount; }

private:
    std::shared_ptr<QVModelObjectGatekeeper> mGatekeeperModel;
    int32_t mContactCount = 0;
};
