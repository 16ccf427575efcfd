#pragma once

#include "player/objects/QVPObjectAssetTrigger.h"

#include <cstdint>
#include <memory>
#include <string>

class QVModelObjectScreenJump;

// A way out of the world: a living character touching it makes the world
// follow the port named like the screen jump, after the world's step, with
// the request flags its "Function" chooses for the next world.
class QVPObjectAssetScreenJump : public QVPObjectAssetTrigger {
public:
    explicit QVPObjectAssetScreenJump(std::shared_ptr<QVModelObjectScreenJump> model);
    // Autoreleased.
    static QVPObjectAssetScreenJump* create(std::shared_ptr<QVModelObjectScreenJump> model);

    // Inside the step: a character neither dying nor destroyed asks for state 1.
    void beginContact(QVPObject* other) override;
    // State 1 asks the current world to jump, then asks for state 0.
    void setState(int state) override;

    // 2 for "kStartKeepScores", 0 for "kStartCheckpointJump", 6 for any other text.
    static int32_t requestFlagsFor(const std::string& function);

private:
    std::shared_ptr<QVModelObjectScreenJump> mJumpModel;
};
