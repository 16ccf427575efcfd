/*
 * Saves the shared gameplay settings on construction and restores them on destruction, so a test
 * can let a character overwrite them within a scope.
 */
#pragma once

#include "player/world/QVPGameplaySettings.h"

// Puts back the shared gameplay settings that a character's component
// overwrites, also those a push does not save.
struct GameplaySettingsGuard {
    GameplaySettingsGuard()
        : fixedPosition(settings.isFixedPosition()), forcedMovement(settings.isForcedMovement()),
          autoImageDirection(settings.isAutoImageDirection()), jumpGroundThreshold(settings.getJumpGroundThreshold()),
          gameSpeedCurrent(settings.getGameSpeedCurrent()) {
        settings.pushOverrides();
    }
    ~GameplaySettingsGuard() {
        // The pop comes first, so whatever it restores, the fields set below end at the values
        // read in the constructor.
        settings.popOverrides();
        settings.setFixedPosition(fixedPosition);
        settings.setForcedMovement(forcedMovement);
        settings.setAutoImageDirection(autoImageDirection);
        settings.setJumpGroundThreshold(jumpGroundThreshold);
        settings.setGameSpeedCurrent(gameSpeedCurrent);
    }
    GameplaySettingsGuard(const GameplaySettingsGuard&) = delete;
    GameplaySettingsGuard& operator=(const GameplaySettingsGuard&) = delete;

    // Declared before the saved values because members are initialised in this order and their
    // initialisers read through it.
    QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    const bool fixedPosition, forcedMovement, autoImageDirection;
    const float jumpGroundThreshold, gameSpeedCurrent;
};
