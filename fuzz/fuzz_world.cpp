// Arbitrary bytes as a world and a run of frames: the first bytes give the
// world's gameplay values, its level sections (flags, distances, widths,
// cooldowns), their platforms, physics units and characters and the linkers
// between them; the rest give frames with actions, pauses, flashes, shakes
// and resets. Every value of a package is untrusted, so numbers are taken
// raw, not finite ones included. Every frame must return.
#include "CCPoolManager.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/store/QVModelController.h"
#include "player/world/QVPScreenScene.h"
#include "support/world/WorldHarness.h"

#include <cstdint>
#include <cstring>
#include <memory>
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

const char* const kSceneValues[] = {"Game Speed Min", "Game Speed Max", "Speed Increase", "Game Direction",
                                    "Back Deletion Threshold", "Sides Deletion Threshold", "Score Multiplier"};
const char* const kSectionFlags[] = {"Init Section", "Muted", "Solo"};
const char* const kSectionValues[] = {"Start Distance", "End Distance", "Play Cooldown"};
const char* const kMovements[] = {"kMovementLinear", "kMovementPhysics"};

cocos2d::CCPoint point(Bytes& in) {
    const float x = in.number();
    return cocos2d::CCPoint(x, in.number());
}

void addObjects(Bytes& in, WorldHarness& harness, const std::shared_ptr<QVModelLevelSection>& section) {
    std::vector<std::shared_ptr<QVModelObject>> objects;
    for (int count = in.next() % 24, i = 0; i < count; ++i) {
        if (in.next() % 4 == 0) {
            objects.push_back(harness.addCharacter(section, point(in)));
            continue;
        }
        const auto unit = harness.addPlatform(section, point(in), cocos2d::CCSize(in.number(), in.number()));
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

void buildWorld(Bytes& in, WorldHarness& harness) {
    for (const char* name : kSceneValues) {
        harness.worldModel()->attribute<QVAttributeFloat>(name)->setValue(in.number(), true);
    }
    harness.worldModel()->attribute<QVAttributePoint>("Gravity")->setValue(point(in), true);
    for (int count = 1 + in.next() % 4, i = 0; i < count; ++i) {
        const auto section = harness.addSection("Section", in.number());
        for (const char* name : kSectionFlags) {
            section->attribute<QVAttributeBool>(name)->setValue(in.next() % 4 == 0, true);
        }
        for (const char* name : kSectionValues) {
            section->attribute<QVAttributeFloat>(name)->setValue(in.number(), true);
        }
        addObjects(in, harness, section);
    }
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
        default: break;
    }
    harness.tick(1 + in.next() % 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    {
        WorldHarness harness(in.next() % 2 == 1);
        buildWorld(in, harness);
        if (harness.enter(in.next())) {
            for (int frames = 0; frames < 64 && !in.empty(); ++frames) {
                runFrame(in, harness);
            }
        }
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    QVModelController::shared().reset();
    return 0;
}
