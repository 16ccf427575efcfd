#pragma once

#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVNode.h"

#include "CCEGLView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class QVPScreenScene;

// A world built in code in the shared model store, shown through the real
// screen controller under a headless 1136 x 640 view and run frame by frame
// with the director's tick(1/60): a start node whose "Play" port leads to a
// world node, the world's interface node on its "UI" port, and the world's
// level sections. The caller owns the model store; the harness owns the
// director's state and resets the screen controller when it goes.
class WorldHarness {
public:
    static constexpr const char* kWorldKey = "World";
    static constexpr const char* kHudKey = "Hud";

    // With withHud the world has an interface screen over it.
    explicit WorldHarness(bool withHud = true);
    ~WorldHarness();
    WorldHarness(const WorldHarness&) = delete;
    WorldHarness& operator=(const WorldHarness&) = delete;

    const std::shared_ptr<QVModelScreenScene>& worldModel() const { return mWorldModel; }
    const std::shared_ptr<QVNodeScene>& worldNode() const { return mWorldNode; }
    const std::shared_ptr<QVNodeUI>& hudNode() const { return mHudNode; }
    // A stored interface node with its screen model, reached from the
    // world's interface through the named port.
    std::shared_ptr<QVNodeUI> addUiScreen(const std::string& key, const std::string& portFromHud);
    // A stored level section of the world, with the given width.
    std::shared_ptr<QVModelLevelSection> addSection(const std::string& name, float width);

    // Seeds random15, makes the world current and runs its scene; false when
    // the controller builds no world.
    bool enter(unsigned seed = 1);
    // Runs frames of dt seconds each, draining the autorelease pool after each.
    void tick(int frames = 1, float dt = 1.0f / 60.0f);

    // The running world layer; null when none runs.
    QVPScreenScene* world() const;
    cocos2d::CCScene* scene() const { return mScene; }

private:
    cocos2d::CCEGLView mView;
    std::shared_ptr<QVNodeUIStart> mStartNode;
    std::shared_ptr<QVNodeScene> mWorldNode;
    std::shared_ptr<QVModelScreenScene> mWorldModel;
    std::shared_ptr<QVNodeUI> mHudNode;
    cocos2d::CCScene* mScene = nullptr;
};
