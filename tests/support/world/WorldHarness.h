#pragma once

#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVNode.h"

#include "CCEGLView.h"
#include "CCGeometry.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class QVModelAnimation;
class QVModelAssetCharacter;
class QVModelAssetObstacle;
class QVModelLinker;
class QVModelObject;
class QVModelObjectAssetCharacter;
class QVModelObjectAssetPowerup;
class QVModelObjectAssetUnit;
class QVModelPolygon;
class QVPGameFieldCamera;
class QVPObject;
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
    // The world scrolls at that fixed game speed ("Game Speed Min" and "Max").
    void setGameSpeed(float speed);
    // A stored level section of the world, with the given width.
    std::shared_ptr<QVModelLevelSection> addSection(const std::string& name, float width);

    // Objects: a unit or character of a box shape and a one-frame
    // animation of that size, placed in the section at the position. The
    // character also has that animation as its defeated one (so it stays
    // dying) and a gameplay-settings component without forced movement or
    // bounce, which a test may change.
    std::shared_ptr<QVModelObjectAssetUnit> addPlatform(const std::shared_ptr<QVModelLevelSection>& section,
                                                        const cocos2d::CCPoint& position,
                                                        const cocos2d::CCSize& size = cocos2d::CCSize(200, 40));
    std::shared_ptr<QVModelObjectAssetCharacter> addCharacter(const std::shared_ptr<QVModelLevelSection>& section,
                                                              const cocos2d::CCPoint& position,
                                                              const cocos2d::CCSize& size = cocos2d::CCSize(40, 40));
    // A powerup of that "Powerup Type" that always appears, with a one-frame
    // idle animation and a box shape of that size, placed in the section at the position; its
    // asset (getAssetPowerup) is stored for the test to change.
    std::shared_ptr<QVModelObjectAssetPowerup> addPowerup(const std::shared_ptr<QVModelLevelSection>& section,
                                                          const cocos2d::CCPoint& position, const std::string& type,
                                                          const cocos2d::CCSize& size = cocos2d::CCSize(20, 20));
    // A linker of the section between two of its objects.
    std::shared_ptr<QVModelLinker> addLinker(const std::shared_ptr<QVModelLevelSection>& section,
                                             const std::shared_ptr<QVModelObject>& a,
                                             const std::shared_ptr<QVModelObject>& b);
    // A stored one-frame animation of that size, its sprite frame in the frame cache.
    std::shared_ptr<QVModelAnimation> animation(const cocos2d::CCSize& size);
    static std::shared_ptr<QVModelPolygon> box(const cocos2d::CCSize& size);

    // Seeds random15, makes the world current and runs its scene; false when
    // the controller builds no world.
    bool enter(unsigned seed = 1);
    // Runs frames of dt seconds each, draining the autorelease pool after each.
    void tick(int frames = 1, float dt = 1.0f / 60.0f);

    // Presses or releases an action on the world's input controller.
    void press(int action);
    void release(int action);

    // The running world layer; null when none runs.
    QVPScreenScene* world() const;
    QVPGameFieldCamera* camera() const;
    cocos2d::CCScene* scene() const { return mScene; }

    // Read-backs of the running world.
    // The world layer's objects whose type bits are exactly these.
    std::vector<QVPObject*> objectsOfType(uint32_t typeFlags) const;
    // The world layer's object made for the model; null for none.
    QVPObject* objectFor(const std::shared_ptr<QVModelObject>& model) const;
    int bodyCount() const;
    int enabledBodyCount() const;
    int jointCount() const;
    // A hash of every body's position, angle and velocity, bit for bit.
    uint64_t bodyHash() const;

private:
    cocos2d::CCEGLView mView;
    std::shared_ptr<QVNodeUIStart> mStartNode;
    std::shared_ptr<QVNodeScene> mWorldNode;
    std::shared_ptr<QVModelScreenScene> mWorldModel;
    std::shared_ptr<QVNodeUI> mHudNode;
    cocos2d::CCScene* mScene = nullptr;
};
