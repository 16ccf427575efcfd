#pragma once

#include "CCGeometry.h"

class DemoContent;
class QVModelScreen;

// Objects that the demo's screens share or that stand apart from a screen's
// buttons, each in a file of its own.

// Under the loading screen's text: the grey bar filling from the left and
// the load progress counting to 100.
void addLoadingProgress(DemoContent& content, QVModelScreen& screen);

// The demo's logo: the emblem's diamond turning, frame by frame.
void addLogo(DemoContent& content, QVModelScreen& screen, cocos2d::CCPoint position);

// A line on the keys at the bottom of the screen that fades after 3 seconds.
void addHint(DemoContent& content, QVModelScreen& screen);

// The game's coins (the global total) with its caption.
void addCoinsText(DemoContent& content, QVModelScreen& screen, cocos2d::CCPoint position);
