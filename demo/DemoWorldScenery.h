#pragma once

#include "CCGeometry.h"

#include <cstdint>

class DemoContent;
class QVModelScreenScene;
struct WorldAssets;

// The demo world's scenery: far hills and near trees scrolling at two
// speeds behind the play, a pool of water under a ledge in the start section
// that mirrors what is above it, and a fountain of particles beside it.

// Where the start section puts them, in world points.
constexpr float kPoolX = 820;
constexpr float kPoolWidth = 300;
constexpr float kPoolHeight = 100;
constexpr float kLedgeY = 260;
constexpr float kFountainX = 1150;
// The pool's tint, as "Color" on the 0..255 scale.
constexpr float kPoolTint[4] = {128, 200, 255, 255};

// After the start section: the ledge is a platform of the world's assets.
void addScenery(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets);
