#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class QVModel;
class QVPScreen;
class QVPScreenUi;

// Decides which screen is shown by following the node graph: it keeps the
// current world's name, the history of interface screens with its current
// entry, the scene built for them, and the level section at which the next
// world starts. Main thread only.
class QVPScreenController {
public:
    // The key of the start screen, the first interface entry.
    static constexpr const char* kStartScreenKey = "QVPScreenStart";

    static QVPScreenController& shared();

    QVPScreenController(const QVPScreenController&) = delete;
    QVPScreenController& operator=(const QVPScreenController&) = delete;

    // Back to the start screen alone: no world, no scene, no destination.
    void reset();

    // The scene of the current screens, built when none is held; it is held
    // (retained) until the screens change. Null when there is nothing to show.
    cocos2d::CCScene* getCurrentScene();
    // The world layer of the held scene; null while worlds are not shown.
    QVPScreen* getWorldScreen() const;
    // The interface screen of the held scene, or null.
    QVPScreenUi* getUiScreen() const;
    // The current interface entry; empty when none is current.
    std::string getCurrentUiScreenName() const;

    // Goes to the world that the port of the current interface node (flag
    // set) or world node leads to, directly or through one redirect, with
    // the world's interface as the one entry. False when it leads nowhere.
    bool followPort(const std::string& portName, bool fromUiNode, int scoreMode);
    // Makes the interface screen that the port of the current world node
    // (flag set) or interface node leads to the current entry.
    bool openUiScreen(const std::string& portName, bool fromWorldNode);
    // Makes the world current with its interface; no score step.
    void resetToScene(const std::string& worldName);

    // The start section of the next world; 0 for none.
    int getDestinationSectionId() const { return mDestinationSectionId; }
    void setDestinationSectionId(int sectionId) { mDestinationSectionId = sectionId; }
    // The next level section of the same world in the store's order; 0 for
    // none, for the last section and for id 0.
    int getNextSectionId(int sectionId) const;

    // The name of the world being played; empty outside a world.
    const std::string& getCurrentWorldName() const { return mCurrentWorldName; }

private:
    QVPScreenController();

    bool hasCurrentUiEntry() const { return mCurrentUiEntry < mUiList.size(); }
    // The nodes whose screen keys are the world name and the current entry.
    std::shared_ptr<QVModel> currentWorldNode() const;
    std::shared_ptr<QVModel> currentUiNode() const;
    void clearUiList();
    void appendUiEntry(const std::string& name);
    void dropCachedScene();

    std::string mCurrentWorldName;
    std::vector<std::string> mUiList;
    std::size_t mCurrentUiEntry = 0;
    cocos2d::CCScene* mCachedScene = nullptr;
    int mDestinationSectionId = 0;
};
