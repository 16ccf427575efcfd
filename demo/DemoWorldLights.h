#pragma once

class DemoContent;
class QVModelScreenScene;
struct WorldAssets;

// The demo world's drawn effects, with their "/fx/" media, all in the start
// section: a waving flag, a trail that a linker ties to the character, and a
// light over a shelf (a placed copy of a platform) that casts its shadow.
// After the sections are made.
void addDemoLights(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets);
