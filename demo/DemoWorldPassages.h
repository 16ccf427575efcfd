#pragma once

#include "DemoWorldParts.h"

class DemoContent;
class QVModelScreenScene;

// The port of the world node that the finish's screen jump follows: it
// leads to the "Level complete" screen.
constexpr char kLevelCompletePort[] = "Level complete";

// Sections with the world's passages: "Passages", allowed from 1200 points
// on, takes the character through a teleport over a tall wall and
// through a gate that lets one pass; "Finish", allowed from 36000 points on
// (some 90 seconds of running), ends the level with a screen jump that keeps
// the scores and pauses the world under the "Level complete" screen. Each
// trigger is marked by a picture of its own that nothing collides with.
void addPassageSections(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets);
