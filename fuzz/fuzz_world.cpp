// Arbitrary bytes as a world and a run of frames: the first bytes give the
// world's gameplay values, its level sections (flags, distances, widths,
// cooldowns), their units of every kind, powerups of every type, triggers
// and characters and the linkers between them; the rest give frames with
// actions, pauses, flashes, shakes, resets, requests, checkpoints and granted
// powerups. Every value of a package is untrusted, so numbers are taken raw,
// not finite ones included. Every frame must return.
#include "CCDictionary.h"
#include "CCPoolManager.h"
#include "CCString.h"
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelLinker.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "model/store/QVModelController.h"
#include "player/QVPCheckpointStore.h"
#include "player/world/QVPScreenScene.h"
#include "support/world/WorldHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The input read byte by byte; zeros once it is used up.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool empty() const { return mPos >= mSize; }
    uint8_t next() { return mPos < mSize ? mData[mPos++] : 0; }
    // Four bytes as they are, or a small whole number: both kinds of package value.
    float number() {
        if (next() % 2 == 0) {
            return float(int(next()) - 64) * 10.0f;
        }
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits = (bits << 8) | next();
        }
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

const char* const kSceneValues[] = {"Speed Increase", "Game Direction", "Back Deletion Threshold",
                                    "Sides Deletion Threshold", "Score Multiplier"};
const char* const kGameSpeeds[] = {"Game Speed Min", "Game Speed Max"};
const char* const kSectionFlags[] = {"Init Section", "Muted", "Solo"};
const char* const kSectionValues[] = {"Start Distance", "End Distance", "Play Cooldown"};
const char* const kMovements[] = {"kMovementLinear", "kMovementPhysics"};
// Units and powerups of every kind, with the values a package gives them.
const char* const kObjectTypes[] = {"kPlatformObjectType", "kEnemyObjectType", "kDecorationObjectType"};
const char* const kDestroyTypes[] = {"kDestroyNo", "kDestroyCollision", "kDestroyEnemyCollision",
                                     "kDestroyAllCollision"};
const char* const kCollisionTypes[] = {"kNoCollision", "kCharacterCollision"};
const char* const kPowerupTypes[] = {"kPowerupMagnet", "kPowerupStrike", "kPowerupInvincibility",
                                     "kPowerupKillAllEnemies", "kPowerupCheckpoint", "kPowerupRestartCheckpoint",
                                     "kPowerupNextCheckpoint", "kPowerupGameplay", "kPowerupEndGame",
                                     "kPowerupCoin", "kPowerupNone"};
const char* const kPowerupValues[] = {"Duration", "Reward Coins", "Reward Points", "Camera Flash", "Camera Shake"};
const char* const kPlacements[] = {"kPowerupCharacterConstraint", "kPowerupScreenConstraint", ""};
const char* const kBehaviours[] = {"kReplaceBehaviour", "kOverlayBehaviour"};

template <std::size_t N> const char* pick(Bytes& in, const char* const (&texts)[N]) { return texts[in.next() % N]; }

// A finite size beyond a million points is brought back to a million: Box2D's
// time-of-impact solver crawls over shapes 10^20 metres wide, a limit of the
// physics library that packages are not tested against here. Places are
// taken raw: the world holds bodies within its coordinate bound.
float size(Bytes& in) {
    constexpr float kLarge = 1e6f;
    const float value = in.number();
    return std::isfinite(value) ? std::clamp(value, -kLarge, kLarge) : value;
}

cocos2d::CCPoint point(Bytes& in) {
    const float x = in.number();
    return cocos2d::CCPoint(x, in.number());
}

// A new stored model of the class at a place of the section.
template <class Model> std::shared_ptr<Model> placedModel(Bytes& in, QVModelLevelSection& section) {
    const auto model = Model::create();
    model->setPosition(point(in));
    QVModelController::shared().addModel(model, QVModelController::kAppend);
    section.addChild(model, true);
    return model;
}

// Triggers: teleports, gatekeepers and screen jumps. Group ids are mostly
// small, so that teleports find each other.
const char* const kTeleportFlags[] = {"Delete Input Object", "Single Use", "Exit Only"};
const char* const kJumpFunctions[] = {"kStartKeepScores", "kStartCheckpointJump", "kOther"};
// "UI" leads from the world node to its interface screen; "Away" leads nowhere.
const char* const kJumpPorts[] = {"UI", "Away"};

void addTriggers(Bytes& in, const std::shared_ptr<QVModelLevelSection>& section,
                 std::vector<std::shared_ptr<QVModelObject>>& objects) {
    for (int count = in.next() % 6, i = 0; i < count; ++i) {
        switch (in.next() % 3) {
            case 0: {
                const auto teleport = placedModel<QVModelObjectTeleport>(in, *section);
                const float group = in.next() % 2 == 0 ? float(in.next() % 3) : in.number();
                teleport->attribute<QVAttributeFloat>("Group ID")->setValue(group, true);
                teleport->attribute<QVAttributeFloat>("Search Radius")->setValue(in.number(), true);
                for (const char* name : kTeleportFlags) {
                    teleport->attribute<QVAttributeBool>(name)->setValue(in.next() % 2 == 1, true);
                }
                objects.push_back(teleport);
                break;
            }
            case 1: {
                const auto gatekeeper = placedModel<QVModelObjectGatekeeper>(in, *section);
                gatekeeper->attribute<QVAttributeFloat>("Passed Amount")->setValue(in.number(), true);
                objects.push_back(gatekeeper);
                break;
            }
            default: {
                const auto jump = placedModel<QVModelObjectScreenJump>(in, *section);
                jump->setName(pick(in, kJumpPorts));
                jump->attribute<QVAttributeStringList>("Function")->setValue(pick(in, kJumpFunctions));
                jump->attribute<QVAttributeBool>("Pause Current World")->setValue(in.next() % 2 == 1, true);
                objects.push_back(jump);
                break;
            }
        }
    }
}

// Logic objects, paths and groups over a section's units: raw modifiers,
// points, speeds and radii, asset texts that name a unit's asset or nothing.
const char* const kOperations[] = {"kAdd", "kMultiply", "kReplace", "kOther"};
const char* const kPlayModes[] = {"kPlayModeSingle", "kPlayModeLoop", "kPlayModePingPong", ""};
const char* const kPathTakes[] = {"kAll", "kCharacter", "kAssets", ""};
const char* const kLogicPoints[] = {"Position Modifier", "Scale Modifier", "Linear Velocity Modifier"};
const char* const kLogicValues[] = {"Rotation Modifier", "Angular Velocity Modifier"};
const char* const kPathValues[] = {"Search Radius", "Speed", "Attraction Force"};
const char* const kPathFlags[] = {"Keep Velocity", "Image Direction"};
const char* const kSortTexts[] = {"gAxisX", "gSortAsc", ""};


std::string assetText(Bytes& in, const std::vector<std::shared_ptr<QVModelObject>>& objects) {
    const uint8_t choice = in.next();
    if (objects.empty() || choice % 4 == 0) return choice % 8 == 0 ? "garbage" : std::to_string(int(choice) - 128);
    const auto unit = castModel<QVModelObjectAssetUnit>(objects[choice % objects.size()]);
    return unit && unit->getAsset() ? std::to_string(unit->getAsset()->id()) : "";
}

void setPresentAxes(Bytes& in, QVAttributePoint& attribute) {
    cocos2d::CCDictionary* emptiness = cocos2d::CCDictionary::create();
    emptiness->setObject(cocos2d::CCString::create(in.next() % 2 ? "1" : "0"), "isXEmpty");
    emptiness->setObject(cocos2d::CCString::create(in.next() % 2 ? "1" : "0"), "isYEmpty");
    attribute.loadFromDictionary(emptiness);
    attribute.setValue(point(in), true);
}

void addLogic(Bytes& in, QVModelLevelSection& section, const std::vector<std::shared_ptr<QVModelObject>>& objects) {
    const auto logic = placedModel<QVModelObjectLogic>(in, section);
    logic->attribute<QVAttributeStringList>("Affect operation")->setValue(pick(in, kOperations), true);
    logic->attribute<QVAttributeStringList>("Affected asset")->setValue(assetText(in, objects), true);
    logic->attribute<QVAttributeBool>("World Space")->setValue(in.next() % 2 == 1, true);
    for (const char* name : kLogicPoints) setPresentAxes(in, *logic->attribute<QVAttributePoint>(name));
    for (const char* name : kLogicValues) {
        auto* value = logic->attribute<QVAttributeFloat>(name);
        value->setEmpty(in.next() % 2 == 1, true);
        value->setValue(in.number(), true);
    }
}

void addPath(Bytes& in, QVModelLevelSection& section, const std::vector<std::shared_ptr<QVModelObject>>& objects) {
    const auto path = placedModel<QVModelObjectPath>(in, section);
    path->attribute<QVAttributeStringList>("Play Mode")->setValue(pick(in, kPlayModes), true);
    path->attribute<QVAttributeStringList>("Affected Asset")->setValue(pick(in, kPathTakes), true);
    path->attribute<QVAttributeStringList>("Object Asset")->setValue(assetText(in, objects), true);
    path->attribute<QVAttributeStringList>("Image Transition")->setValue(in.next() % 2 ? "kFlip" : "", true);
    for (const char* name : kPathValues) path->attribute<QVAttributeFloat>(name)->setValue(in.number(), true);
    for (const char* name : kPathFlags) path->attribute<QVAttributeBool>(name)->setValue(in.next() % 2 == 1, true);
    cocos2d::CCArray* points = cocos2d::CCArray::create();
    for (int count = in.next() % 6, i = 0; i < count; ++i) {
        const cocos2d::CCPoint at = point(in);
        points->addObject(cocos2d::CCString::createWithFormat("{%g,%g}", double(at.x), double(at.y)));
    }
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(points, "points");
    path->loadFromDictionary(dictionary);
}

void addGroup(Bytes& in, QVModelLevelSection& section, const std::vector<std::shared_ptr<QVModelObject>>& objects) {
    const auto group = placedModel<QVModelObjectGroup>(in, section);
    group->attribute<QVAttributeBool>("Auto Depth Sorting")->setValue(in.next() % 4 != 0, true);
    group->attribute<QVAttributeStringList>("Sort Direction")->setValue(pick(in, kSortTexts), true);
    group->attribute<QVAttributeStringList>("Sort Order")->setValue(pick(in, kSortTexts), true);
    for (const auto& object : objects) {
        if (in.next() % 2) group->addChild(object, true);
    }
}

void addFlowObjects(Bytes& in, QVModelLevelSection& section, const std::vector<std::shared_ptr<QVModelObject>>& objects) {
    for (int count = in.next() % 4, i = 0; i < count; ++i) addLogic(in, section, objects);
    for (int count = in.next() % 3, i = 0; i < count; ++i) addPath(in, section, objects);
    if (in.next() % 2) addGroup(in, section, objects);
}

void addPowerups(Bytes& in, WorldHarness& harness, const std::shared_ptr<QVModelLevelSection>& section) {
    for (int count = in.next() % 6, i = 0; i < count; ++i) {
        const auto placed = harness.addPowerup(section, point(in), pick(in, kPowerupTypes));
        const auto asset = placed->getAssetPowerup();
        for (const char* name : kPowerupValues) asset->attribute<QVAttributeFloat>(name)->setValue(in.number(), true);
        asset->attribute<QVAttributeStringList>("Animation Placement")->setValue(pick(in, kPlacements));
        asset->attribute<QVAttributeStringList>("Animation Behaviour")->setValue(pick(in, kBehaviours));
        asset->attribute<QVAttributePoint>("Gravity")->setValue(point(in), true);
        if (in.next() % 2) asset->attribute<QVAttributeAnimation>("Start Animation")->setValue(harness.animation(cocos2d::CCSize(20, 20)), true);
    }
}

void addObjects(Bytes& in, WorldHarness& harness, const std::shared_ptr<QVModelLevelSection>& section) {
    std::vector<std::shared_ptr<QVModelObject>> objects;
    for (int count = in.next() % 24, i = 0; i < count; ++i) {
        const auto unit = harness.addPlatform(section, point(in), cocos2d::CCSize(size(in), size(in)));
        unit->attribute<QVAttributeStringList>("Movement Type")->setValue(pick(in, kMovements));
        unit->attribute<QVAttributeStringList>("Object Type")->setValue(pick(in, kObjectTypes));
        unit->attribute<QVAttributeStringList>("Destroy Type")->setValue(pick(in, kDestroyTypes));
        unit->attribute<QVAttributeStringList>("Collision Type")->setValue(pick(in, kCollisionTypes));
        objects.push_back(unit);
    }
    addTriggers(in, section, objects);
    addPowerups(in, harness, section);
    for (int count = objects.empty() ? 0 : in.next() % 6, i = 0; i < count; ++i) {
        const auto linker = harness.addLinker(section, objects[in.next() % objects.size()],
                                              objects[in.next() % objects.size()]);
        linker->attribute<QVAttributeFloat>("Speed")->setValue(in.number(), true);
        linker->attribute<QVAttributeBool>("Button Activated")->setValue(in.next() % 2 == 1, true);
    }
    addFlowObjects(in, *section, objects);
}

// A positive width below 100 points becomes 100: the reset would otherwise
// lay up to its bound of 1000 copies of the section, each frame slower than
// the last, which the tests cover once.
float sectionWidth(float width) {
    return width > 0 && width < 100 ? 100 : width;
}

void buildWorld(Bytes& in, WorldHarness& harness) {
    for (const char* name : kSceneValues) {
        harness.worldModel()->attribute<QVAttributeFloat>(name)->setValue(in.number(), true);
    }
    // A world faster than its sections are wide makes every reset lay its
    // bound of 1000 sections, each step slower than the last: speeds stay
    // below the 100 points of the narrowest section.
    for (const char* name : kGameSpeeds) {
        harness.worldModel()->attribute<QVAttributeFloat>(name)->setValue(float(in.next() % 100), true);
    }
    harness.worldModel()->attribute<QVAttributePoint>("Gravity")->setValue(point(in), true);
    for (int count = 1 + in.next() % 4, i = 0; i < count; ++i) {
        const auto section = harness.addSection("Section", sectionWidth(in.number()));
        for (const char* name : kSectionFlags) {
            section->attribute<QVAttributeBool>(name)->setValue(in.next() % 4 == 0, true);
        }
        for (const char* name : kSectionValues) {
            section->attribute<QVAttributeFloat>(name)->setValue(in.number(), true);
        }
        addObjects(in, harness, section);
    }
    // The character stands in an initial section, made once per reset: every
    // copy of a start section picked again during play would bring its
    // characters again, a thousand of them in a world that outruns its sections.
    const auto init = harness.addSection("Init", 0);
    init->attribute<QVAttributeBool>("Init Section")->setValue(true, true);
    harness.addCharacter(init, point(in));
}

// One of the world's powerups, as a powerup button grants it.
void grantPowerup(Bytes& in, QVPScreenScene& world) {
    const auto powerups = QVModelController::shared().getModels<QVModelAssetPowerup>();
    if (!powerups.empty()) world.applyPowerup(powerups[in.next() % powerups.size()], in.next() % 2 == 1);
}

// The saved words a checkpoint text is made of, damaged ones included.
const char* const kCheckpointWords[] = {"nan", "inf", "-inf", "1e39", "400", "-300", "0", "x", ":", ";"};

// A finite camera offset or distance of a checkpoint beyond 5000 points is
// brought back to 5000: the look-ahead grows by the camera's offset, and a
// reset then lays up to its bound of 1000 sections, each step slower than
// the last, as with the narrow sections above.
float checkpointOffset(Bytes& in) {
    constexpr float kNear = 5000;
    const float value = in.number();
    return std::isfinite(value) ? std::clamp(value, -kNear, kNear) : value;
}

// A checkpoint from a saved text of those words or from raw values, then a
// run back to the start: the restore takes whatever the checkpoint holds.
void changeCheckpoint(Bytes& in, QVPScreenScene& world, bool fromText) {
    if (fromText) {
        std::string text = WorldHarness::kWorldKey + std::string(":");
        for (int count = in.next() % 8, i = 0; i < count; ++i) {
            text += kCheckpointWords[in.next() % std::size(kCheckpointWords)] + std::string(" ");
        }
        QVPCheckpointStore::loadCheckpoints(text);
    } else {
        QVPCheckpoint& checkpoint = QVPCheckpointStore::getCheckpoint(WorldHarness::kWorldKey);
        checkpoint.position = point(in);
        const float cameraX = checkpointOffset(in);
        checkpoint.cameraPosition = cocos2d::CCPoint(cameraX, checkpointOffset(in));
        checkpoint.distance = checkpointOffset(in);
        checkpoint.sectionId = int32_t(in.next()) - 1;
    }
    world.handleGameOver(false);
}

void runFrame(Bytes& in, WorldHarness& harness) {
    QVPScreenScene& world = *harness.world();
    const uint8_t op = in.next();
    switch (op % 9) {
        case 0: harness.press(1 + op / 9 % 10); break;
        case 1: harness.release(1 + op / 9 % 10); break;
        case 2: world.setPauseRequested(op / 9 % 2 == 1); break;
        case 3: world.flash(in.number()); break;
        case 4: world.shake(in.number()); break;
        case 5: world.resetWorld(); break;
        case 6: grantPowerup(in, world); break;
        case 7: world.postRequest(int32_t(op / 9)); break;
        case 8: changeCheckpoint(in, world, op / 9 % 2 == 1); break;
    }
    harness.tick(1 + in.next() % 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    {
        WorldHarness harness(in.next() % 2 == 1);
        buildWorld(in, harness);
        if (harness.enter(in.next())) {
            // A fast world queues a section every frame, and each copy of
            // the start section brings its character again: runs stay short.
            for (int frames = 0; frames < 24 && !in.empty(); ++frames) {
                runFrame(in, harness);
            }
        }
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    QVModelController::shared().reset();
    return 0;
}
