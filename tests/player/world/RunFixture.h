#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <string>

// One long start section of 2000 points: ground along it, the character on
// the ground at x 100 with "Lives" in its asset's health component, and an
// enemy at x 800 that kills it on contact. Nothing else is ever queued.
class RunFixture : public ModelTest {
protected:
    static constexpr float kGroundTop = 120;
    static constexpr float kStartX = 100;
    static constexpr float kEnemyX = 800;

    explicit RunFixture(int lives = 3, bool withHud = true) : harness(withHud) {
        for (const char* speed : {"Game Speed Min", "Game Speed Max"}) {
            harness.worldModel()->attribute<QVAttributeFloat>(speed)->setValue(0, true);
        }
        start->attribute<QVAttributeFloat>("End Distance")->setValue(1, true);
        harness.addPlatform(start, cocos2d::CCPoint(1000, 100), cocos2d::CCSize(2000, 40));
        character = harness.addCharacter(start, cocos2d::CCPoint(kStartX, kGroundTop + 20));
        health = QVModelComponentHealth::create();
        health->attribute<QVAttributeFloat>("Lives")->setValue(float(lives), true);
        character->getAssetCharacter()->addChild(health, true);
        controller.addModel(health, QVModelController::kAppend);
        enemy = harness.addPlatform(start, cocos2d::CCPoint(kEnemyX, kGroundTop + 20), cocos2d::CCSize(40, 40));
        enemy->attribute<QVAttributeStringList>("Object Type")->setValue("kEnemyObjectType");
        enemy->attribute<QVAttributeStringList>("Destroy Type")->setValue("kDestroyCollision");
    }

    QVPScreenScene* world() const { return harness.world(); }
    QVPObject* runner() const { return harness.objectFor(character); }
    QVPInputController* input() const { return world()->getInputController(); }
    static QVPCheckpoint& checkpoint() { return QVPCheckpointStore::getCheckpoint(WorldHarness::kWorldKey); }
    static QVPWorldScores& worldScores() { return QVPScoreStore::getWorldScores(WorldHarness::kWorldKey); }
    static QVPWorldScores& gameScores() { return QVPScoreStore::getWorldScores(""); }

    // Without a defeated animation a dying character is destroyed at once.
    void withoutDefeatedAnimation() {
        character->getAssetCharacter()->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(nullptr, true);
    }

    // Walks right until no character lives; false when none died in 10 s.
    bool walkIntoEnemy() {
        harness.press(QVPInputController::kMoveRight);
        for (int frame = 0; frame < 600 && input()->isAnyCharacterAlive(); ++frame) {
            harness.tick();
        }
        harness.release(QVPInputController::kMoveRight);
        return !input()->isAnyCharacterAlive();
    }

    // Runs the frames of the death countdown and the one that takes its request.
    void waitOutDeath() { harness.tick(int(world()->getGameOverCountdown() * 60) + 3); }

    // A button model of the action on a screen model.
    std::shared_ptr<QVModelObjectButton> addButton(QVModel& screen, const std::string& action,
                                                   const std::string& name = "") {
        const auto button = QVModelObjectButton::createNamed(name);
        button->setStickToEdge(false);
        button->attribute<QVAttributeStringList>("Action")->setValue(action);
        screen.addChild(button, true);
        controller.addModel(button, QVModelController::kAppend);
        return button;
    }

    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
    std::shared_ptr<QVModelObjectAssetCharacter> character;
    std::shared_ptr<QVModelComponentHealth> health;
    std::shared_ptr<QVModelObjectAssetUnit> enemy;
};
