#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}
class QVBaseAttribute;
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

    // How deeply scenes may be built inside the first update of a scene
    // being built; walks are refused beyond it.
    static constexpr int kMaxSceneDepth = 8;

    // What the controller needs of world scenes, set by the world layer: a
    // new autoreleased scene with the world layer at tag 0, the layer's
    // interface overlay, and the reset of the layer's run scores. Without a
    // maker no world scene is built.
    struct WorldScenes {
        std::function<cocos2d::CCScene*()> makeScene;
        std::function<QVPScreenUi*(cocos2d::CCNode* worldLayer)> uiLayerOf;
        std::function<void(cocos2d::CCNode* worldLayer)> resetWorldScores;
    };

    static QVPScreenController& shared();

    QVPScreenController(const QVPScreenController&) = delete;
    QVPScreenController& operator=(const QVPScreenController&) = delete;

    // Back to the start screen alone: no world, no scene, no destination.
    void reset();
    void setWorldScenes(WorldScenes scenes) { mWorldScenes = std::move(scenes); }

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
    // Makes the named pair current, for back-to buttons: 0 when nothing
    // changed, 1 when a new scene is to be shown, 2 when the world stays and
    // only its interface overlay changes.
    int setCurrentScreens(const std::string& worldName, const std::string& uiName, int scoreMode);
    // The current world's interface as the one entry; false, changing
    // nothing, when the world has none.
    bool loadWorldUiScreen();
    // Steps back one interface entry; false at the first one.
    bool previousUiScreen();
    // Makes the world current with its interface; no score step.
    void resetToScene(const std::string& worldName);

    // The named port of the current world node or interface node; null
    // without such a node or port.
    QVBaseAttribute* getWorldNodePort(const std::string& portName) const;
    QVBaseAttribute* getUiNodePort(const std::string& portName) const;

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
    bool isStartScreenCurrent() const;
    // Whether the screens may change now; logs the refusal of the operation.
    bool mayWalk(const char* operation);
    // Builds and holds the scene of the current screens, when there is one.
    void buildScene();
    cocos2d::CCScene* makeWorldScene() const;
    void startWorldScores();
    int showWorld(const std::string& worldName, const std::string& uiName, int scoreMode);
    int showUiAlone(const std::string& uiName, int scoreMode);
    // Takes the world with its interface (none for an empty name), leaving
    // the world's sounds and the held scene.
    void enterWorld(const std::string& worldName, const std::string& hudName);
    // Removes the entries after the current one; all of them after the start screen.
    void trimUiHistory();
    // The nodes whose screen keys are the world name and the current entry.
    std::shared_ptr<QVModel> currentWorldNode() const;
    std::shared_ptr<QVModel> currentUiNode() const;
    void clearUiList();
    void appendUiEntry(const std::string& name);
    void dropCachedScene();
    // Stops the world's sounds and drops the held scene.
    void leaveScene();

    std::string mCurrentWorldName;
    std::vector<std::string> mUiList;
    std::size_t mCurrentUiEntry = 0;
    cocos2d::CCScene* mCachedScene = nullptr;
    int mDestinationSectionId = 0;
    WorldScenes mWorldScenes;
    // Scene builds under way, nested through first updates, and whether
    // walks were refused for nesting until the outermost one returns.
    int mSceneDepth = 0;
    bool mNestingRefused = false;
};
