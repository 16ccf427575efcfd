/*
 * Moves a highlight among a screen's menu items by direction codes and presses the highlighted
 * one. The items' own selected state is the sole record of the highlight, so each method finds it
 * anew by walking the object list, and moving it means unselecting one item and selecting another.
 */
#include "player/screens/QVPScreen.h"

#include "CCMenuItem.h"
#include "DebugLog.h"
#include "model/objects/QVModelObject.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kCrossLimit = 100.0f;
constexpr float kFarAway = 1000000.0f;

// A candidate's offsets from the reference: along the pressed axis and across it.
struct Offsets {
    float along = 0;
    float across = 0;
    bool inDirection = false;
};

Offsets offsetsFor(int code, const CCPoint& position, const CCPoint& reference) {
    const float dx = position.x - reference.x;
    const float dy = position.y - reference.y;
    switch (code) {
    // In cocos2d y grows upwards, so 12 looks above the reference, 13 below, 14 to the left and 15
    // to the right. Another code gives inDirection false and so matches nothing.
    case 12: return {dy, dx, dy > 0};
    case 13: return {dy, dx, dy < 0};
    case 14: return {dx, dy, dx < 0};
    case 15: return {dx, dy, dx > 0};
    default: return {};
    }
}

}  // namespace

// The callback returns false to end the walk early; objects that are not menu items are passed
// over.
template <class Call> void QVPScreen::forEachObjectNode(Call call) const {
    for (const ObjectEntry& entry : mObjects) {
        if (auto* item = dynamic_cast<CCMenuItem*>(entry.second)) {
            if (!call(entry, item)) return;
        }
    }
}

void QVPScreen::hilightButton(int code) {
    debugLog("hlight button: %d", code);
    if (mLeaving) return;
    CCMenuItem* current = nullptr;
    CCMenuItem* first = nullptr;
    forEachObjectNode([&](const ObjectEntry&, CCMenuItem* item) {
        if (!first) first = item;
        if (item->isSelected()) current = item;
        return current == nullptr;
    });
    // With nothing highlighted, the first item is selected and the same press then moves on from
    // it.
    if (!current && first) {
        first->selected();
        current = first;
    }
    const CCPoint reference = current ? current->getPosition() : CCPoint(0, 0);

    float bestDistance = kFarAway;
    CCMenuItem* best = nullptr;
    std::vector<CCMenuItem*> ties;
    forEachObjectNode([&](const ObjectEntry&, CCMenuItem* item) {
        if (item->isSelected()) return true;
        const Offsets offsets = offsetsFor(code, item->getPosition(), reference);
        const float distance = std::fabs(offsets.along);
        // Keeps a press from jumping to an item far off to the side; an offset of exactly 100
        // still counts.
        if (!offsets.inDirection || std::fabs(offsets.across) > kCrossLimit) return true;
        if (distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
        // An item that has just become the best lands here too. Distances 80, 50, 50 put all three
        // in the list, and the loop below drops the 80 and takes whichever 50 lies less far
        // across.
        if (distance == bestDistance) ties.push_back(item);
        return true;
    });
    debugLog("selected button pos: %f %f", reference.x, reference.y);

    float bestAcross = kFarAway;
    for (CCMenuItem* item : ties) {
        const CCPoint position = item->getPosition();
        debugLog("checking buttons with same axis distance: %f %f", position.x, position.y);
        const Offsets offsets = offsetsFor(code, position, reference);
        if (std::fabs(offsets.along) == bestDistance && std::fabs(offsets.across) < bestAcross) {
            best = item;
            bestAcross = std::fabs(offsets.across);
        }
    }
    // With no item in that direction the highlight stays where it is.
    if (!best) return;
    if (current) current->unselected();
    if (!best->isSelected()) best->selected();
}

void QVPScreen::hilightDefaultButton() {
    debugLog("QVPScreenUi -  hilightDefaultButton");
    CCMenuItem* best = nullptr;
    int bestDepth = 0;
    forEachObjectNode([&](const ObjectEntry& entry, CCMenuItem* item) {
        const auto model = castModelKindOf<QVModelObject>(entry.first);
        // Equal depths go to the later object, and objects with a negative depth are passed over.
        if (model && model->getZDepth() >= bestDepth) {
            best = item;
            bestDepth = model->getZDepth();
        }
        return true;
    });
    if (best) best->selected();
}

void QVPScreen::pressHilightButton() {
    debugLog("press hilight button");
    if (mLeaving) return;
    CCMenuItem* highlighted = nullptr;
    forEachObjectNode([&highlighted](const ObjectEntry&, CCMenuItem* item) {
        if (item->isSelected()) highlighted = item;
        return highlighted == nullptr;
    });
    if (!highlighted) return;
    debugLog("button activated");
    // The button's action may take its own screen away.
    highlighted->retain();
    highlighted->activate();
    // Autorelease keeps the item alive until the pool is emptied, so code still running on it
    // after its action can finish.
    highlighted->autorelease();
}
