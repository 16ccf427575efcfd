#pragma once

#include "CCPoint.h"

#include <cstdint>
#include <string>

// Where the player last reached a checkpoint in one world.
struct QVPCheckpoint {
    cocos2d::CCPoint position;
    cocos2d::CCPoint cameraPosition;
    // The level distance at which the checkpoint's section starts.
    float distance = 0;
    // The checkpoint's level-section model; -1 for none.
    int32_t sectionId = -1;
};

// The checkpoint of every world, saved with the progress. An entry keeps its
// address for the whole process, so the world may hold on to its checkpoint.
class QVPCheckpointStore {
public:
    QVPCheckpointStore() = delete;

    // The checkpoint of the screen controller's current world, made with the
    // defaults when missing; null outside a world.
    static QVPCheckpoint* getCurrentCheckpoint();
    // The checkpoint of a world, made with the defaults when missing.
    static QVPCheckpoint& getCheckpoint(const std::string& worldName);
    // Puts every checkpoint back to the defaults; none is saved until asked for again.
    static void clear();

    // Replaces every checkpoint from a saved text of
    // "world:x y cameraX cameraY distance sectionId" items.
    static void loadCheckpoints(const std::string& text);
    static std::string saveCheckpoints();
};
