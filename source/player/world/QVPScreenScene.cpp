/*
 * Builds, feeds with input and dismantles the layer that runs one Box2D world. Construction goes
 * through create and init: the scene model is loaded first, then the shared settings, a fresh
 * input controller, the physics world, the camera node and last the interface overlay, each step
 * using what the earlier ones made. Entering the stage resets the world, so init leaves it without
 * a reset. Keys go to the overlay first and then, translated by a table, to the input controller.
 * Teardown runs in the destructor while the controller is still alive, because joints that vanish
 * with their bodies are reported to it.
 */
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "DebugLog.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVEditorKeyCode.h"
#include "player/QVPInputController.h"
#include "player/desktop/EventHandler.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/GLESDebugDraw.h"
#include "player/world/QVPContactListener.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPWorldUtilities.h"

#include <box2d/box2d.h>

#include <limits>

namespace {

// lowest() is the most negative finite float, whereas min() would be the smallest positive one; a
// distance that starts here lies below any real position, negative ones included.
constexpr float kLowestFloat = std::numeric_limits<float>::lowest();
// The child of the layer whose touch follows the layer's.
constexpr int kTouchFollowerTag = 77;

// A keypad code of the world's key table: the actions it presses and
// releases (0 for none), and the keyboard key the engine also sends it as.
struct WorldKey {
    int code;
    int keyboardKey;
    int downAction;
    int upAction;
};

// The directions and the centre release the same action they press. A, X and Y press the jump and
// send nothing on release. Rows with kNone have no keyboard twin, so the binding check in
// worldKeyAction never holds them back.
constexpr WorldKey kWorldKeys[] = {
    {cocos2d::kCCKeyCodeDpadUp, QVEditorKeyCode::kUp, QVPInputController::kMoveUp, QVPInputController::kMoveUp},
    {cocos2d::kCCKeyCodeDpadDown, QVEditorKeyCode::kDown, QVPInputController::kMoveDown,
     QVPInputController::kMoveDown},
    {cocos2d::kCCKeyCodeDpadLeft, QVEditorKeyCode::kLeft, QVPInputController::kMoveLeft,
     QVPInputController::kMoveLeft},
    {cocos2d::kCCKeyCodeDpadRight, QVEditorKeyCode::kRight, QVPInputController::kMoveRight,
     QVPInputController::kMoveRight},
    {cocos2d::kCCKeyCodeDpadCenter, QVEditorKeyCode::kNone, QVPInputController::kJump, QVPInputController::kJump},
    {cocos2d::kCCKeyCodeButtonA, QVEditorKeyCode::kNone, QVPInputController::kJump, 0},
    {cocos2d::kCCKeyCodeButtonX, QVEditorKeyCode::kNone, QVPInputController::kJump, 0},
    {cocos2d::kCCKeyCodeButtonY, QVEditorKeyCode::kNone, QVPInputController::kJump, 0},
};

// The action of the keypad code, 0 when it has none or when the game's key
// bindings already give it for the keyboard key behind the code (one press
// would hold it twice).
int worldKeyAction(int code, bool pressed) {
    for (const WorldKey& key : kWorldKeys) {
        if (key.code != code) {
            continue;
        }
        const int action = pressed ? key.downAction : key.upAction;
        // Example: with the left arrow bound to kMoveLeft, the left pad code gives 0, since the
        // binding already delivers that action. With the arrow bound to kJump instead, the two
        // differ and the pad code still gives kMoveLeft.
        const bool bound = key.keyboardKey != QVEditorKeyCode::kNone && EventHandler::boundAction(key.keyboardKey) == action;
        return bound ? 0 : action;
    }
    return 0;
}

// A new autoreleased interface screen for the screen controller's current
// interface entry, taken out of the scene it is built in.
QVPScreenUi* createUiScreen() {
    cocos2d::CCScene* scene = QVPScreenUi::scene(false);
    auto* screen = scene ? static_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
    if (!screen) {
        return nullptr;
    }
    // The temporary scene holds the screen as its child, so removal could free it; this reference
    // carries it across and the autorelease below hands it back. Removal without cleanup keeps the
    // screen's actions and scheduled updates.
    screen->retain();
    screen->removeFromParentAndCleanup(false);
    screen->autorelease();
    return screen;
}

}  // namespace

QVPScreenScene* QVPScreenScene::create() {
    auto* layer = new QVPScreenScene();
    // A new object starts with one reference, so on failure release runs the destructor on a layer
    // that init left half built; that is why teardown tests its members for null.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cocos2d::CCScene* QVPScreenScene::scene() {
    QVPScreenScene* layer = create();
    if (!layer) {
        return nullptr;
    }
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(layer, 0, 0);
    return scene;
}

QVPScreenController::WorldScenes QVPScreenScene::worldScenes() {
    return {
        [] { return scene(); },
        [](cocos2d::CCNode* layer) {
            // The screen controller hands over plain nodes; the cast turns a null or a layer of
            // another class into a null overlay here, and into no action in the callback below.
            auto* world = dynamic_cast<QVPScreenScene*>(layer);
            return world ? world->getUiLayer() : nullptr;
        },
        [](cocos2d::CCNode* layer) {
            if (auto* world = dynamic_cast<QVPScreenScene*>(layer)) {
                world->resetWorldScores();
            }
        },
    };
}

QVPScreenScene::QVPScreenScene() : mSectionEnterDistance(kLowestFloat), mScoredDistance(kLowestFloat) {
    mShownUiScreens.max_load_factor(1.0f);
    mShownUiScreens.rehash(8);
}

QVPScreenScene::~QVPScreenScene() {
    // Must come before the controller is released: destroying bodies takes their joints along, and
    // the destruction listener then calls removeMotor on the controller.
    tearDownWorld();
    debugLog("QVPScreenScene - deallocated");
    if (mBackgroundLayers) {
        mBackgroundLayers->release();
    }
    if (mInputController) {
        // A world created later has already replaced the shared instance in its own init.
        // Destroying it without this test would take the controller away from that newer world.
        if (mInputController == QVPInputController::shared()) {
            QVPInputController::destroyInstance();
        }
        mInputController->release();
    }
}

std::shared_ptr<QVModelScreenScene> QVPScreenScene::getModel() const {
    return castModel<QVModelScreenScene>(screenModel());
}

std::shared_ptr<QVModelScreen> QVPScreenScene::getScreenModel(const std::string& screenName) const {
    return findSceneByKey(screenName);
}

void QVPScreenScene::createPhysicsWorld() {
    const cocos2d::CCPoint gravity = mGameplaySettings->getGravity();
    // Box2D stores bare pointers to the listeners and the debug drawer and never frees them, so
    // tearDownWorld deletes them itself, after the world.
    mWorld = new b2World(b2Vec2(gravity.x, gravity.y));
    mContactListener = new QVPContactListener();
    mWorld->SetContactListener(mContactListener);
    mDebugDraw = new GLESDebugDraw();
    mDebugDraw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    mWorld->SetDebugDraw(mDebugDraw);
    QVPInputController* controller = mInputController;
    // Box2D reports joints it destroys implicitly along with a body, not those ended by an
    // explicit DestroyJoint. The lambda holds a bare pointer, valid because this layer keeps its
    // reference until teardown is over.
    mDestructionListener = new QVPDestructionListener([controller](b2Joint* joint) { controller->removeMotor(joint); });
    mWorld->SetDestructionListener(mDestructionListener);
}

bool QVPScreenScene::init() {
    if (!loadObjects(QVPScreenController::shared().getCurrentWorldName(), false) || !QVPScreen::init()) {
        return false;
    }
    mBackgroundLayers = cocos2d::CCArray::create();
    mBackgroundLayers->retain();
    mGeneralSettings = QVModelGeneralSettings::shared();
    mGameplaySettings = &QVPGameplaySettings::shared();
    const auto model = getModel();
    // The settings object is shared between worlds, so this scene's values have to go in before
    // createPhysicsWorld reads the gravity from it.
    mGameplaySettings->applySceneSettings(*model);
    // A fresh controller for this world; the previous world keeps its own
    // until it is torn down.
    QVPInputController::destroyInstance();
    mInputController = QVPInputController::shared();
    mInputController->retain();
    createPhysicsWorld();
    mWorldLayer = QVPGameFieldCamera::create();
    mWorldLayer->setInputController(mInputController);
    mWorldLayer->setSceneModel(model);
    mWorldLayer->setDebugDrawWorld(mWorld);
    // Added before the flash sprite: children of equal z order draw in the order they were added,
    // so the flash covers the world.
    addChild(mWorldLayer);
    createFlashSprite();
    mFollower = nullptr;
    mGameOverCountdown = selectedCharacterGameOverDelay();
    scheduleUpdate();
    setTouchMode(cocos2d::kCCTouchesAllAtOnce);
    setTouchEnabled(true);
    setTargetForAction("kPauseButton", this, menu_selector(QVPScreenScene::pause));
    setTargetForAction("kRestartButton", this, menu_selector(QVPScreenScene::restartButtonPressed));
    mLevelSections = model->levelSections();
    createUiLayer();
    return true;
}

void QVPScreenScene::createFlashSprite() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    const cocos2d::CCSize window = director->getWinSize();
    // Centred at 1.2 times the window, the sprite reaches a tenth of the window past each edge: 48
    // points left and right for a width of 480. As a child of this layer it moves with it, and the
    // margin keeps the window covered for shifts up to that size.
    mFlashSprite = createSolidColorSprite(cocos2d::CCSize(window.width * 1.2f, window.height * 1.2f),
                                          cocos2d::ccc4(255, 255, 255, 255));
    mFlashSprite->setColor(cocos2d::ccWHITE);
    mFlashSprite->setPosition(cocos2d::CCPoint(window.width * 0.5f, window.height * 0.5f));
    mFlashSprite->setOpacity(0);
    addChild(mFlashSprite);
}

// The world's interface screen as the overlay; without one the tilt control
// starts from an empty model and the input controller takes the characters'
// input directly.
void QVPScreenScene::createUiLayer() {
    const std::string uiName = QVPScreenController::shared().getCurrentUiScreenName();
    if (uiName.empty()) {
        QVPObjectAccelerometer::shared()->setModel(nullptr);
        mInputController->setEnabled(true);
        return;
    }
    attachUiScreen();
    mShownUiScreens.insert(uiName);
}

void QVPScreenScene::attachUiScreen() {
    // When no screen can be built mUiLayer keeps its previous value, null during init, so the
    // methods that forward to the overlay test it first.
    if (QVPScreenUi* screen = createUiScreen()) {
        screen->setZOrder(kUiLayerZOrder);
        showOverlayScreen(screen);
        mUiLayer = screen;
    }
}

void QVPScreenScene::onEnter() {
    QVPScreen::onEnter();
    // The reset comes before the lives, because mLivesHealth belongs to the first character since
    // the last reset. The engine calls onEnter on each entry to the stage, so a return to this
    // scene also starts a reset world with its lives refilled.
    resetWorld();
    if (mLivesHealth) {
        mLivesHealth->setCurrentLives(mLivesHealth->getLives());
    }
}

void QVPScreenScene::setTouchEnabled(bool enabled) {
    QVPScreen::setTouchEnabled(enabled);
    // Reaches the tagged child only if it is present at the time of the call and is a layer.
    if (auto* follower = dynamic_cast<cocos2d::CCLayer*>(getChildByTag(kTouchFollowerTag))) {
        follower->setTouchEnabled(enabled);
    }
}

void QVPScreenScene::keyBackClicked() {
    debugLog("[QVPScreenScene] - key back clicked");
    // Back has three meanings, tested in this order: after game over it restarts through the
    // overlay, or does nothing without one; in a running world whose overlay has a pause button it
    // pauses; otherwise, as when already paused, it returns to the previous interface screen.
    if (mGameOver) {
        if (mUiLayer) {
            mUiLayer->restartPressed(nullptr);
        }
        return;
    }
    if (mUiLayer && mUiLayer->getButtonForAction("kPauseButton") && !mPaused) {
        pause(nullptr);
        return;
    }
    showPreviousUiScreen();
}

void QVPScreenScene::onKeyDown(int key) {
    // The overlay sees every key, even one that also yields a world action, so a single press can
    // act on both.
    if (mUiLayer) {
        mUiLayer->onKeyDown(key);
    }
    if (const int action = worldKeyAction(key, true)) {
        mInputController->actionPressed(action, nullptr);
    }
}

void QVPScreenScene::onKeyUp(int key) {
    if (mUiLayer) {
        mUiLayer->onKeyUp(key);
    }
    if (const int action = worldKeyAction(key, false)) {
        mInputController->actionReleased(action, nullptr);
    }
}

// While the scene is whole: the queues go, then every object of the world
// with its body and joints, then the world itself.
void QVPScreenScene::tearDownWorld() {
    mCreationQueue.clear();
    clearCloneQueue();
    if (mWorldLayer) {
        mWorldLayer->removeAllChildrenWithCleanup(true);
    }
    if (mWorld) {
        // Bodies may remain after the children are gone. Their owners drop the pointer here, since
        // deleting the world frees all bodies at once and an owner that lives on would otherwise
        // keep a dangling one.
        for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
            if (QVPObject* owner = physicsOwner(body)) {
                owner->forgetBody();
            }
        }
        delete mWorld;
        mWorld = nullptr;
    }
    delete mContactListener;
    delete mDebugDraw;
    delete mDestructionListener;
}

void QVPScreenScene::clearCloneQueue() {
    for (const QVPCloneQueueEntry& entry : mCloneQueue) {
        // Gives back the two references queueTeleport took for a copy that will no longer be made.
        entry.object->release();
        entry.targetTeleport->release();
    }
    mCloneQueue.clear();
}

void QVPScreenScene::pressHilightButton() {
    if (mUiLayer) {
        mUiLayer->pressHilightButton();
    }
}

void QVPScreenScene::hilightButton(int code) {
    if (mUiLayer) {
        mUiLayer->hilightButton(code);
    }
}

bool QVPScreenScene::willShowBanner() const {
    return mUiLayer ? mUiLayer->willShowBanner() : QVPScreen::willShowBanner();
}

void QVPScreenScene::followLink(const std::shared_ptr<QVModelObjectButton>& model) {
    QVPScreenController& screens = QVPScreenController::shared();
    // The port must be followed before the scene is requested, because getCurrentScene answers for
    // the screen the controller has just moved to. A null model or a port that cannot be followed
    // leaves this scene running.
    if (model && screens.followPort(model->name(), false, 0)) {
        replaceScene(screens.getCurrentScene());
    }
}
