#pragma once

class DemoContent;
class QVModelScreenScene;
struct WorldAssets;

// The run control of the demo world: the character's three lives, a
// checkpoint flag half-way through the start section and an enemy after it
// that every run meets.
void addRunControl(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets);
