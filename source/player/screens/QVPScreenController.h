#pragma once

#include <string>

// Decides which screen is shown by following the node graph; it also keeps
// the level section at which the next world starts.
class QVPScreenController {
public:
    static QVPScreenController& shared();

    QVPScreenController(const QVPScreenController&) = delete;
    QVPScreenController& operator=(const QVPScreenController&) = delete;

    // The start section of the next world; 0 for none.
    int getDestinationSectionId() const { return mDestinationSectionId; }
    void setDestinationSectionId(int sectionId) { mDestinationSectionId = sectionId; }
    // The next level section of the same world in the store's order; 0 for
    // none, for the last section and for id 0.
    int getNextSectionId(int sectionId) const;

    // The name of the world being played; empty outside a world.
    const std::string& getCurrentWorldName() const { return mCurrentWorldName; }

private:
    QVPScreenController() = default;

    std::string mCurrentWorldName;

    int mDestinationSectionId = 0;
};
