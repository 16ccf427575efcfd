#pragma once

#include "player/screens/QVPScreen.h"

#include <string>

namespace cocos2d {
class CCScene;
}

// An interface screen: the screen of the screen controller's current
// interface entry. As the start screen it shows the loading image and
// finishes the load once the loader is done.
class QVPScreenUi : public QVPScreen {
public:
    // The image shown over the start screen while the game loads.
    static constexpr const char* kLoadingImage = "Default.png";

    // A new autoreleased scene holding the screen as its child with tag 0;
    // null when the screen cannot be made.
    static cocos2d::CCScene* scene(bool withLoadingOverlay);

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Shows the loading image, centred on the window and scaled to fit the
    // frame; turning it off removes nothing.
    void showLoadingOverlay(bool show);
    bool isLoadingOverlayShown() const { return mLoadingOverlayShown; }
    // The "Name" of the interface node of this screen, or "Unknown".
    const std::string& nodeName() const { return mNodeName; }

private:
    QVPScreenUi() = default;
    void addLoadingImage();

    bool mLoadingOverlayShown = false;
    std::string mNodeName;
};
