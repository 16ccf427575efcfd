#pragma once

struct WorldAssets;
class DemoContent;
class QVModelScreen;
class QVModelScreenScene;

// The demo world's behaviour components: the character's boost (a move
// bound to the "Boost" control) and health, a bar spun by a motor about a
// pivot and a ball rolled by a motor with a rotation mapper, both in the
// start section.
void addWorldBehaviours(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets);

// The world's overlay: the "Boost" control on its key and the health meter.
void addBehaviourControls(DemoContent& content, QVModelScreen& hud);

// Names the world's read-backs find the objects by.
constexpr const char* kBoostControlName = "Boost";
constexpr const char* kSpinnerName = "Spinner";
constexpr const char* kBallName = "Ball";
