#pragma once

class DemoContent;
class QVModelScreenScene;

// The demo world's drawn effects, with their "/fx/" media: a waving flag at
// the start, a trail that a linker ties to the character, and a warm light
// among the platforms of the "Steps" section that they shade.
void addDemoLights(DemoContent& content, QVModelScreenScene& world);
