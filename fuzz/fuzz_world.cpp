// Arbitrary bytes as a world and a run of frames: the first bytes give the
// world's gameplay values, its level sections (flags, distances, widths,
// cooldowns), their platforms, physics units and characters and the linkers
// between them; the rest give frames with actions, pauses, flashes, shakes,
// resets, requests and checkpoints. Every value of a package is untrusted, so
// numbers are taken raw, not finite ones included. Every frame must return.
#include "CCPoolManager.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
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

// A finite coordinate or size beyond a million points is brought back to a million:
// Box2D's time-of-impact solver crawls over bodies 10^20 metres apart, a
// limit of the physics library that packages are not tested against here.
float coordinate(Bytes& in) {
    constexpr float kFar = 1e6f;
    const float value = in.number();
    return std::isfinite(value) ? std::clamp(value, -kFar, kFar) : value;
}

cocos2d::CCPoint point(Bytes& in) {
    const float x = coordinate(in);
    return cocos2d::CCPoint(x, coordinate(in));
}

void addObjects(Bytes& in, WorldHarness& harness, const std::shared_ptr<QVModelLevelSection>& section) {
    std::vector<std::shared_ptr<QVModelObject>> objects;
    for (int count = in.next() % 24, i = 0; i < count; ++i) {
        const auto unit = harness.addPlatform(section, point(in), cocos2d::CCSize(coordinate(in), coordinate(in)));
        unit->attribute<QVAttributeStringList>("Movement Type")->setValue(kMovements[in.next() % 2]);
        objects.push_back(unit);
    }
    for (int count = objects.empty() ? 0 : in.next() % 6, i = 0; i < count; ++i) {
        const auto linker = harness.addLinker(section, objects[in.next() % objects.size()],
                                              objects[in.next() % objects.size()]);
        linker->attribute<QVAttributeFloat>("Speed")->setValue(in.number(), true);
        linker->attribute<QVAttributeBool>("Button Activated")->setValue(in.next() % 2 == 1, true);
    }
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
    switch (op % 8) {
        case 0: harness.press(1 + op / 8 % 10); break;
        case 1: harness.release(1 + op / 8 % 10); break;
        case 2: world.setPauseRequested(op / 8 % 2 == 1); break;
        case 3: world.flash(in.number()); break;
        case 4: world.shake(in.number()); break;
        case 5: world.resetWorld(); break;
        case 6: world.postRequest(int32_t(op / 8)); break;
        case 7: changeCheckpoint(in, world, op / 8 % 2 == 1); break;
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
