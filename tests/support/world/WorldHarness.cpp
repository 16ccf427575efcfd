/*
 * Builds a small game world from models and runs it for tests. The constructor stores the start
 * and world screens, plus a HUD on request, links them and resets the shared controllers and
 * stores. A test then adds sections and objects to the world model, calls enter to bring up the
 * scene, and drives it with tick, press and release. The queries read the live scene and its
 * physics world, so they need an enter that returned true. The destructor resets the shared screen
 * controller and purges the director for the next test.
 */
#include "support/world/WorldHarness.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCPoolManager.h"
#include "CCRandom.h"
#include "CCScene.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeObject.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeSize.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/store/QVModelController.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPScreenScene.h"
#include "support/ScreenGraph.h"

#include <box2d/box2d.h>

#include <cstring>

namespace {

cocos2d::CCDirector* director() {
    return cocos2d::CCDirector::sharedDirector();
}

// The model is put in the shared store only; the caller still has to attach it to a parent or set
// it on an attribute.
template <class Model> std::shared_ptr<Model> stored() {
    const auto model = Model::create();
    QVModelController::shared().addModel(model, QVModelController::kAppend);
    return model;
}

// FNV-1a over the bytes of the values.
void mix(uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // Xor first and multiply second is what makes this the 1a variant. The product wraps
        // modulo 2^64, which is well defined for unsigned numbers.
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
}

// The screen has its key and its place under the node before either is stored, so the store never
// receives a half-built pair.
template <class Node, class Screen> std::shared_ptr<Node> storedNode(const std::string& key) {
    const auto node = Node::create();
    const auto screen = Screen::create();
    screen->setKey(key, true);
    node->addChild(screen, true);
    QVModelController::shared().addModel(screen, QVModelController::kAppend);
    QVModelController::shared().addModel(node, QVModelController::kAppend);
    return node;
}

}  // namespace

// mWorldModel is read from mWorldNode, so mWorldNode has to be declared before it in the class:
// members are initialised in the order of declaration, not of this list.
WorldHarness::WorldHarness(bool withHud)
    : mStartNode(storedNode<QVNodeUIStart, QVModelScreen>(QVPScreenController::kStartScreenKey)),
      mWorldNode(storedNode<QVNodeScene, QVModelScreenScene>(kWorldKey)),
      mWorldModel(castModel<QVModelScreenScene>(mWorldNode->getScreen())) {
    mView.setFrameSize(1136, 640);
    // The frame and the design are both 1136 x 640, so the scale is max(1136/1136, 640/640) = 1:
    // one design unit is one pixel and nothing is cropped.
    mView.setDesignResolutionSize(1136, 640, cocos2d::kResolutionNoBorder);
    director()->setOpenGLView(&mView);
    ScreenGraph::link(*mStartNode, "Play", *mWorldNode);
    if (withHud) {
        mHudNode = storedNode<QVNodeUI, QVModelScreen>(kHudKey);
        ScreenGraph::link(*mWorldNode, "UI", *mHudNode);
    }
    // The controller and the stores below are shared by the whole process, so without these calls
    // screens, scores and checkpoints of an earlier test would carry over.
    QVPScreenController::shared().reset();
    QVPScreenController::shared().setWorldScenes(QVPScreenScene::worldScenes());
    QVPScoreStore::clear();
    QVPCheckpointStore::clear();
}

// The screen controller lets go of its screens before the director is purged. The pool manager is
// finalised last because the earlier steps may still autorelease objects into it.
WorldHarness::~WorldHarness() {
    QVPScreenController::shared().reset();
    QVPScreenController::shared().setWorldScenes({});
    QVPObjectAccelerometer::destroyInstance();
    director()->purgeDirector();
    cocos2d::CCPoolManager::sharedPoolManager()->finalize();
}

// Needs a harness built with the HUD, since mHudNode is set only then and is dereferenced here.
std::shared_ptr<QVNodeUI> WorldHarness::addUiScreen(const std::string& key, const std::string& portFromHud) {
    const auto node = storedNode<QVNodeUI, QVModelScreen>(key);
    ScreenGraph::link(*mHudNode, portFromHud, *node);
    return node;
}

void WorldHarness::setGameSpeed(float speed) {
    // Both bounds get the same value, so a speed of 300 leaves a range of 300 to 300 and no room
    // to vary.
    for (const char* bound : {"Game Speed Min", "Game Speed Max"}) {
        mWorldModel->attribute<QVAttributeFloat>(bound)->setValue(speed, true);
    }
}

// Attaches the section to the world model itself, so the caller only has to pass the result to the
// other add methods.
std::shared_ptr<QVModelLevelSection> WorldHarness::addSection(const std::string& name, float width) {
    const auto section = QVModelLevelSection::createNamed(name);
    section->attribute<QVAttributeFloat>("Width")->setValue(width, true);
    mWorldModel->addChild(section, true);
    QVModelController::shared().addModel(section, QVModelController::kAppend);
    return section;
}

// Makes an animation of one white frame without an image file. The models nest as sprite,
// container, image object and animation, and each is stored as well as attached.
std::shared_ptr<QVModelAnimation> WorldHarness::animation(const cocos2d::CCSize& size) {
    const auto sprite = stored<QVModelSprite>();
    sprite->attribute<QVAttributeSize>("Size")->setValue(size, true);
    sprite->attribute<QVAttributeSize>("SourceSize")->setValue(size, true);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    auto* texture = new cocos2d::CCTexture2D();
    // The data is a single pixel, but the content size is the requested one, so the frame below
    // can cover the full size while the upload stays at four bytes.
    texture->initWithData(pixel, cocos2d::kCCTexture2DPixelFormat_RGBA8888, 1, 1, size);
    // Cached under the sprite's own frame name, so a lookup by that name finds this frame.
    cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        cocos2d::CCSpriteFrame::createWithTexture(texture, cocos2d::CCRect(0, 0, size.width, size.height)),
        sprite->frameName());
    // Gives up the reference that new returned. The sprite frame retains the texture, so it lives
    // on as long as the frame does.
    texture->release();
    const auto container = stored<QVModelSpriteContainer>();
    container->addChild(sprite, true);
    const auto image = stored<QVModelObjectImage>();
    image->attribute<QVAttributeSprite>("Image")->setModel(container, true);
    const auto made = stored<QVModelAnimation>();
    made->attribute<QVAttributeFloat>("Duration")->setValue(1, true);
    made->addChild(image, true);
    return made;
}

std::shared_ptr<QVModelPolygon> WorldHarness::box(const cocos2d::CCSize& size) {
    const auto shape = stored<QVModelPolygon>();
    shape->makeBox(size, cocos2d::CCPointZero, true);
    return shape;
}

std::shared_ptr<QVModelObjectAssetUnit> WorldHarness::addPlatform(const std::shared_ptr<QVModelLevelSection>& section,
                                                                  const cocos2d::CCPoint& position,
                                                                  const cocos2d::CCSize& size) {
    // Each call makes its own asset, so a test can alter one platform without touching another.
    // The animation and the collision box share one size, so what is drawn matches what is hit.
    const auto asset = stored<QVModelAssetObstacle>();
    asset->attribute<QVAttributeAnimation>("Idle Animation")->setValue(animation(size), true);
    asset->attribute<QVAttributeShape>("Collision Shape")->setValue(box(size), true);
    const auto unit = stored<QVModelObjectAssetUnit>();
    unit->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    // The asset is a plain obstacle; the platform role and the collision with characters are set
    // here, on the unit that places it.
    unit->attribute<QVAttributeStringList>("Object Type")->setValue("kPlatformObjectType");
    unit->attribute<QVAttributeStringList>("Collision Type")->setValue("kCharacterCollision");
    unit->setPosition(position);
    section->addChild(unit, true);
    return unit;
}

std::shared_ptr<QVModelObjectAssetCharacter> WorldHarness::addCharacter(
    const std::shared_ptr<QVModelLevelSection>& section, const cocos2d::CCPoint& position, const cocos2d::CCSize& size) {
    const auto asset = stored<QVModelAssetCharacter>();
    asset->attribute<QVAttributeAnimation>("Default Animation")->setValue(animation(size), true);
    // The same size as the default animation, so being defeated does not change the size of the
    // picture.
    asset->attribute<QVAttributeAnimation>("Defeated Animation")->setValue(animation(size), true);
    asset->attribute<QVAttributeShape>("Collision Shape")->setValue(box(size), true);
    // It moves only when pushed: no forced run at the game speed, no bounce.
    const auto gameplay = stored<QVModelComponentCharacterGameplaySettings>();
    gameplay->attribute<QVAttributeBool>("Forced Movement")->setValue(false, true);
    gameplay->attribute<QVAttributePoint>("Bounce Force")->setValue(cocos2d::CCPointZero, true);
    // The settings belong to the asset, not to the placed character, so they would hold for any
    // other object that used this asset.
    asset->addChild(gameplay, true);
    const auto character = stored<QVModelObjectAssetCharacter>();
    character->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    character->setPosition(position);
    section->addChild(character, true);
    return character;
}

std::shared_ptr<QVModelObjectAssetPowerup> WorldHarness::addPowerup(const std::shared_ptr<QVModelLevelSection>& section,
                                                                    const cocos2d::CCPoint& position,
                                                                    const std::string& type, const cocos2d::CCSize& size) {
    const auto asset = stored<QVModelAssetPowerup>();
    asset->attribute<QVAttributeAnimation>("Idle Animation")->setValue(animation(size), true);
    asset->attribute<QVAttributeShape>("Collision Shape")->setValue(box(size), true);
    asset->attribute<QVAttributeStringList>("Powerup Type")->setValue(type);
    asset->attribute<QVAttributeFloat>("Appearance Chance")->setValue(100, true);
    const auto powerup = stored<QVModelObjectAssetPowerup>();
    powerup->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    powerup->setPosition(position);
    section->addChild(powerup, true);
    return powerup;
}

// The linker only refers to the two objects. It becomes a child of the section itself, while the
// caller has to have placed both objects.
std::shared_ptr<QVModelLinker> WorldHarness::addLinker(const std::shared_ptr<QVModelLevelSection>& section,
                                                       const std::shared_ptr<QVModelObject>& a,
                                                       const std::shared_ptr<QVModelObject>& b) {
    const auto linker = stored<QVModelLinker>();
    linker->attribute<QVAttributeObject>("Object A")->setValue(a, true);
    linker->attribute<QVAttributeObject>("Object B")->setValue(b, true);
    section->addChild(linker, true);
    return linker;
}

bool WorldHarness::enter(unsigned seed) {
    // Seeded before the scene is made, so random choices taken while it is built repeat for the
    // same seed.
    cocos2d::seedRandom15(seed);
    QVPScreenController& screens = QVPScreenController::shared();
    screens.resetToScene(kWorldKey);
    mScene = screens.getCurrentScene();
    // Catches a missing scene as well as one whose child with tag 0 is not a world screen. The
    // director has not been given the scene at this point.
    if (!world()) {
        return false;
    }
    // In cocos2d runWithScene is meant for a director with no running scene, so a second enter has
    // to replace the scene instead.
    if (director()->getRunningScene()) {
        director()->replaceScene(mScene);
    } else {
        director()->runWithScene(mScene);
    }
    // The director swaps scenes at the start of a frame, so one frame is needed to make the new
    // scene run. A time step of 0 keeps the world's clock where it is.
    tick(1, 0);
    return true;
}

void WorldHarness::tick(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        director()->tick(dt);
        // Drains the autorelease pool after each frame, as the real main loop does; otherwise
        // temporary objects would pile up over a long run.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
}

// Looked up afresh on each call, so no pointer to the screen is kept here. The result is null when
// there is no scene or its child with tag 0 is of another type.
QVPScreenScene* WorldHarness::world() const {
    return mScene ? dynamic_cast<QVPScreenScene*>(mScene->getChildByTag(0)) : nullptr;
}

// Null whenever world() is null; the object queries below use the result without a check, so enter
// must have succeeded.
QVPGameFieldCamera* WorldHarness::camera() const {
    return world() ? world()->getWorldLayer() : nullptr;
}

// Goes straight to the world's input controller, so a test needs no key or touch event. The world
// must have been entered.
void WorldHarness::press(int action) {
    world()->getInputController()->actionPressed(action, nullptr);
}

void WorldHarness::release(int action) {
    world()->getInputController()->actionReleased(action, nullptr);
}

std::vector<QVPObject*> WorldHarness::objectsOfType(uint32_t typeFlags) const {
    std::vector<QVPObject*> found;
    cocos2d::CCArray* children = camera()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* object = dynamic_cast<QVPObject*>(children->objectAtIndex(i));
        // The flags must match exactly, not just overlap: an object with flags 3 is not found by
        // asking for 1. Children that are not a QVPObject are dropped by the cast.
        if (object && object->getTypeFlags() == typeFlags) {
            found.push_back(object);
        }
    }
    return found;
}

// Relies on world objects carrying their model's id as their tag. Only direct children of the
// camera layer are searched, and the result is null when none has the tag.
QVPObject* WorldHarness::objectFor(const std::shared_ptr<QVModelObject>& model) const {
    return dynamic_cast<QVPObject*>(camera()->getChildByTag(int(model->id())));
}

// Counts disabled bodies too, so the difference from enabledBodyCount is the number of bodies
// switched off.
int WorldHarness::bodyCount() const {
    return world()->getWorld()->GetBodyCount();
}

int WorldHarness::enabledBodyCount() const {
    int count = 0;
    for (const b2Body* body = world()->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        count += body->IsEnabled() ? 1 : 0;
    }
    return count;
}

int WorldHarness::jointCount() const {
    return world()->getWorld()->GetJointCount();
}

// A fingerprint of the bodies for checking that two runs took the same course. It covers position,
// linear velocity and angle, not angular velocity or the enabled state. The raw bytes are hashed,
// so there is no tolerance: a change in the last bit of one float, or -0 in place of 0, gives
// another hash.
uint64_t WorldHarness::bodyHash() const {
    // A world without bodies returns this start value unchanged.
    uint64_t hash = 14695981039346656037ull;
    // Box2D puts new bodies at the head of this list, so the newest is hashed first. The hash
    // depends on that order, so runs to be compared must create their bodies in the same sequence.
    for (const b2Body* body = world()->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 position = body->GetPosition();
        const b2Vec2 velocity = body->GetLinearVelocity();
        const float angle = body->GetAngle();
        // b2Vec2 is two floats with no padding between them, so no stray bytes get into the hash.
        mix(hash, &position, sizeof position);
        mix(hash, &velocity, sizeof velocity);
        mix(hash, &angle, sizeof angle);
    }
    return hash;
}
