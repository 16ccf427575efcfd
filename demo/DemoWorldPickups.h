#pragma once

class DemoContent;
class QVModelScreenScene;

// Enemies on the ground of the world's random sections, coins above their
// platforms, an invincibility star and a magnet.
void addPickups(DemoContent& content, QVModelScreenScene& world);
