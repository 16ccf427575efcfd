/*
 * Carries out an unlocker's effect on the player's progress. unlockLevel and unlockCharacter each
 * compare the unlock type with their own text first, so at most one of them acts for a given
 * object, and an empty object text stops both. Lock buttons are opened through flags in the lock
 * state table, characters through the settings controller.
 */
#include "model/objects/QVModelObjectUnlocker.h"

#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "model/store/QVModelController.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"

#include <string>

void QVBaseModelObjectUnlocker::unlockLevel() const {
    const std::string& object = mObject->value();
    if (mUnlockType->value() != "kButtonUnlock" || object.empty()) {
        return;
    }
    if (object != "kUnlockNext" && object != "kUnlockCurrent") {
        // Any text other than the two keywords is taken as the lock id itself; false means
        // unlocked.
        QVPLockStateTable::getLockFlag(object) = false;
        return;
    }
    const QVPScreenController& screens = QVPScreenController::shared();
    const int current = screens.getDestinationSectionId();
    // Both keywords start from the destination section; "kUnlockNext" moves one step on from it.
    unlockButtonsToSection(object == "kUnlockNext" ? screens.getNextSectionId(current) : current);
}

void QVBaseModelObjectUnlocker::unlockButtonsToSection(int sectionId) const {
    // Buttons hold their target as text, so the id is compared in decimal: section 12 matches "12"
    // but not "012".
    const std::string scene = std::to_string(sectionId);
    for (const auto& button : QVModelController::shared().getModels<QVModelObjectLockButton>()) {
        if (button->getDestination() == "kSceneDestination" && button->getSceneText() == scene) {
            QVPLockStateTable::getLockFlag(button->name()) = false;
        }
    }
}

void QVBaseModelObjectUnlocker::unlockCharacter() const {
    const std::string& object = mObject->value();
    if (mUnlockType->value() != "kCharacterUnlock" || object.empty()) {
        return;
    }
    const auto characters = QVModelController::shared().getModels<QVModelAssetCharacter>();
    // The settings controller knows a character by its position in this model list, not by its
    // name, so the index must come from the unfiltered list.
    for (unsigned index = 0; index < characters.size(); ++index) {
        if (characters[index]->name() == object) {
            QVPSettingsController::shared()->unlockCharacter(index);
            QVPSettingsController::shared()->save();
        }
    }
}
