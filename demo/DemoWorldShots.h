#pragma once

class DemoContent;
class QVModelScreenScene;
struct WorldAssets;

// The character's shots and what they are for: a bullet for the runner and
// an enemy of three health ahead of its start that every shot wears down.
void addShootingTarget(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets);

// The name the world's read-backs find the enemy by.
constexpr const char* kShootingTargetName = "Target";
