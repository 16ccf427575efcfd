#pragma once

#include "player/screens/QVPScreen.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPCloneQueueEntry.h"
#include "player/world/QVPLevelSectionQueueEntry.h"

#include "CCGeometry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace cocos2d {
class CCArray;
class CCNode;
class CCObject;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class b2World;
class GLESDebugDraw;
class QVModelAssetPowerup;
class QVModelGeneralSettings;
class QVModelLevelSection;
class QVModelLinker;
class QVModelComponentHealth;
class QVModelObject;
class QVModelScreenScene;
struct QVPCheckpoint;
class QVPContactListener;
class QVPDestructionListener;
class QVPGameFieldCamera;
class QVPGameplaySettings;
class QVPInputController;
class QVPObject;
class QVPObjectAssetPowerup;
class QVPObjectAssetTeleport;
class QVPScreenUi;

// The layer of a world scene: it owns the Box2D world of one world-scene
// model, the world layer (the camera node) whose children are every runtime
// object of the world, the queue that builds the world section by section,
// and the fixed per-frame step. It sits as the child with tag 0 of its own
// scene, with the world's interface screen as an overlay above it. Main
// thread only.
class QVPScreenScene : public QVPScreen {
public:
    // The fixed physics step, in seconds.
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // The z order of the interface overlay.
    static constexpr int kUiLayerZOrder = 10000;
    // How many object models the creation queue takes per call.
    static constexpr int kObjectsPerBatch = 20;
    // The look-ahead distance of a new run, in points.
    static constexpr float kStartLookAhead = 1400.0f;
    // How many steps a reset takes at most to fill the world ahead.
    static constexpr int kMaxFillPasses = 1000;

    // Request flags of processRequests and postRequest.
    enum Request : int32_t {
        kRequestNewAttempt = 2,
        kRequestTakeBackScores = 4,
        kRequestWorldUiScreen = 8,
    };

    // A new autoreleased layer, or null when its initialisation fails.
    static QVPScreenScene* create();
    // A new autoreleased scene with a new layer as its child with tag 0; null
    // when the layer cannot be made.
    static cocos2d::CCScene* scene();
    // What the screen controller needs to build world scenes of this layer.
    static QVPScreenController::WorldScenes worldScenes();

    ~QVPScreenScene() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void setTouchEnabled(bool enabled) override;

    // Runs once per physics step, after the step.
    virtual void updateWorld(float dt);
    // Called when an overlay screen over this world closes.
    virtual void overlayClosed();

    // Keys reach the world only through the input controller's forwarding.
    void keyBackClicked() override;
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;

    // The world-scene model with that "Key"; a new stored one when none has it.
    std::shared_ptr<QVModelScreen> getScreenModel(const std::string& screenName) const override;
    QVPScreenScene* asWorldScene() override { return this; }
    bool isWorldScreen() const override { return true; }
    // Passed to the overlay; nothing without one.
    void pressHilightButton() override;
    void hilightButton(int code) override;
    // Asks the overlay's screen model when there is an overlay.
    bool willShowBanner() const override;
    // Follows the port named like the button's model from the world node.
    void followLink(const std::shared_ptr<QVModelObjectButton>& model) override;

    b2World* getWorld() const { return mWorld; }
    QVPInputController* getInputController() const { return mInputController; }
    QVPScreenUi* getUiLayer() const { return mUiLayer; }
    QVPGameFieldCamera* getWorldLayer() const { return mWorldLayer; }
    std::shared_ptr<QVModelScreenScene> getModel() const;
    bool isPaused() const { return mPaused; }
    bool isGameOver() const { return mGameOver; }
    bool isPauseRequested() const { return mRequestedPause; }
    int32_t getPendingRequest() const { return mPendingRequest; }

    // The step.
    // Shows the white flash for that long, fading; 0 hides it at once.
    void flash(float duration);
    // Shakes the layer for that long; 0 puts it back at once.
    void shake(float duration);
    void applyPause(bool paused);
    // Pauses or resumes the actions of every animation object in the node's
    // subtree, the node included.
    static void setActionsPaused(cocos2d::CCNode* node, bool paused);
    float getSmoothedFrameExcess() const { return mSmoothedFrameExcess; }
    float getScoredDistance() const { return mScoredDistance; }
    float getSpeedDecay() const { return mSpeedDecay; }
    float getGameOverCountdown() const { return mGameOverCountdown; }
    cocos2d::CCSprite* getFlashSprite() const { return mFlashSprite; }
    // A node placed at the world layer's position after every step; null for none.
    void setFollower(cocos2d::CCNode* follower) { mFollower = follower; }
    bool isMagnetActive() const { return mMagnetActive; }
    void setMagnetActive(bool active) { mMagnetActive = active; }
    // The mirrors of the world, not retained.
    std::vector<QVPObject*>& getMirrors() { return mMirrors; }
    // The background layers in creation order.
    cocos2d::CCArray* getBackgroundLayers() const { return mBackgroundLayers; }

    // Mirrors and background layers.
    // Draws the layer, then once more into each mirror's texture.
    void visit() override;
    // Every occurrence of the object leaves the mirror list, when it is a mirror.
    void removeMirror(QVPObject* object);

    // Level sections and the creation queue.
    // Queues the section with its origin at that distance; its "Width", or 0
    // when nothing was queued.
    float addLevelSection(const std::shared_ptr<QVModelLevelSection>& section, float start);
    // Queues the first level section and builds it completely.
    void addFirstLevelSection();
    std::shared_ptr<QVModelLevelSection> pickLevelSection(float distance);
    std::vector<int> collectCandidateSections(float distance, bool respectCooldown) const;
    void decrementSectionCooldowns();
    // Builds up to 20 objects of the front section; true when the queue was
    // empty or a section was completed.
    bool updateCreationQueue();
    // Builds every queued section, logging the line before each call.
    void runCreationQueue(const char* logLine);
    QVPObject* createObjectFromModel(const std::shared_ptr<QVModelObject>& model, int sectionId,
                                     const cocos2d::CCPoint& offset, bool startSectionOnly);
    void createInitSectionObjects(int sectionId);
    // Destroys the object (state 5) when it lies behind or beside the view.
    void cullObject(QVPObject* object);
    const std::deque<QVPLevelSectionQueueEntry>& getCreationQueue() const { return mCreationQueue; }
    std::vector<QVPCloneQueueEntry>& getCloneQueue() { return mCloneQueue; }
    const std::vector<std::shared_ptr<QVModelLevelSection>>& getLevelSections() const { return mLevelSections; }
    float getQueuedEndDistance() const { return mQueuedEndDistance; }
    float getLookAheadDistance() const { return mLookAheadDistance; }

    // The clone queue: objects that entered a teleport, copied at their
    // target at the next frame with their linked partners.
    // Retains both until the copy is made.
    void queueTeleport(QVPObject* object, QVPObject* targetTeleport);
    // Makes the queued copies and empties the queue; once per frame.
    void updateCloneQueue();
    // A new object of the model in the world layer with a body, placed by
    // its own transform within the parent node's when one is given; null
    // when none is made or for a character that gets no body.
    QVPObject* createObjectAtTransform(const std::shared_ptr<QVModelObject>& model, cocos2d::CCNode* parentNode);
    // The teleports of the world layer with that "Group ID", in child order.
    std::vector<QVPObjectAssetTeleport*> findTeleports(float groupId) const;

    // Runs: reset, requests, pause, game over.
    void resetWorld();
    void processRequests(int32_t flags);
    // Stored for the next update, after the overlay's exit transition when there is one.
    void postRequest(int32_t flags);
    void setPauseRequested(bool paused) { mRequestedPause = paused; }
    void handleGameOver(bool over);
    void pause(cocos2d::CCObject* sender);
    void restartButtonPressed(cocos2d::CCObject* sender);
    // Rebuilds the overlay for the screen controller's current interface screen.
    void refreshUiLayer();
    void showPreviousUiScreen();
    void resetWorldScores();
    // The interface screens shown over this world, the pause screen aside.
    const std::unordered_set<std::string>& getShownUiScreens() const { return mShownUiScreens; }

    // Run control asked for by the world's objects: checkpoints, lives and
    // jumps away from the world.
    // Stores the scene's checkpoint at that world-layer position in that level
    // section, takes score snapshots and saves.
    void storeCheckpoint(const cocos2d::CCPoint& position, int sectionId);
    // Starts the nearest waiting checkpoint powerup ahead, made from a section
    // ahead when none has been made yet.
    void activateCheckpointPowerup();
    // The nearest waiting checkpoint powerup ahead of the characters among the
    // node's descendants; null for none.
    QVPObjectAssetPowerup* findCheckpointPowerup(cocos2d::CCNode* node);
    // Every powerup among the node's descendants ends.
    static void endPowerupsIn(cocos2d::CCNode* node);
    // Leaves through the port of the world node at the start of the next
    // update: to an interface screen over the world (pausing it with the
    // flag) or to another screen, whose world then gets the request flags.
    // One jump waits at a time; a later one is ignored.
    void screenJump(const std::string& portName, bool pauseFlag, int32_t requestFlags, int portArgument);
    // Follows the "End" port of the interface node at the start of the next update.
    void followEndPort();
    bool hasPendingJump() const { return static_cast<bool>(mPendingJump); }
    // The health model whose lives counter the run uses: that of the first
    // character since the last reset; null without one.
    const std::shared_ptr<QVModelComponentHealth>& getLivesHealth() const { return mLivesHealth; }

    // Spawned objects and the services powerups ask of the world.
    // Places an object a spawner fired at the spawner's transform in the
    // world layer (without a spawner at z order 1000) and gives it its body.
    void addSpawnedObject(QVPObject* object, QVPObject* spawner);
    // Grants the powerup at once at the characters' centre, collected by the
    // first character when there is one.
    void applyPowerup(const std::shared_ptr<QVModelAssetPowerup>& powerup, bool inFront) override;
    // The first running powerup of the world layer with that "Powerup Type",
    // other than the excluded one; null for none.
    QVPObjectAssetPowerup* findPowerup(const std::string& type, const QVPObject* excluded) const;
    // Every visible, activated enemy unit that dies by collision starts dying.
    void killAllEnemies();
    // While the magnet is active: draws the powerups near the characters'
    // centre towards it.
    void pullPowerups();

protected:
    QVPScreenScene();

    // An overlay closed itself.
    void childScreenClosed(QVPScreen* child) override;

private:
    void createPhysicsWorld();
    void createFlashSprite();
    void createUiLayer();
    void attachUiScreen();
    void removeUiLayer();
    void resumeWorld();
    void tearDownWorld();
    void clearCloneQueue();
    void stepPhysics(float dt);
    void updateFlash(float dt);
    void updateShake(float dt);
    void updateDeathCountdown(float dt);
    void updateChildren(float dt, cocos2d::CCArray* destroyed);
    void updateGameSpeed();
    void updateScoredDistance();
    void queueSectionsAhead(const cocos2d::CCPoint& moved);
    void removeDestroyed(cocos2d::CCArray* destroyed);
    void addSectionObject(QVPLevelSectionQueueEntry& entry, const std::shared_ptr<QVModelObject>& model);
    void completeSection(QVPLevelSectionQueueEntry& entry);
    void joinLinkers(const QVPLevelSectionQueueEntry& entry);
    void joinWithMotor(QVPObject* a, QVPObject* b, const std::shared_ptr<QVModelLinker>& linker, bool logged);
    // B attached under A or joined to it as for level sections.
    void joinLinkedNodes(QVPObject* a, QVPObject* b, const std::shared_ptr<QVModelLinker>& linker, bool logged);
    bool hasUsableWidth(const QVModelLevelSection& section);
    void removeWorldObjects();
    void createBackgroundLayers();
    // Every background layer scrolls by the world layer's movement and moves with it.
    void scrollBackgrounds(const cocos2d::CCPoint& moved, float dt);
    int queueStartSections();
    void fillAhead();
    // The clone queue.
    void copyQueuedObject(const QVPCloneQueueEntry& entry);
    void rejoinPartners(const QVPObject& original, QVPObject& copy);
    QVPObject* createPartner(const std::shared_ptr<QVModelObject>& model, const cocos2d::CCPoint& shift);
    // Run control.
    void restoreCheckpoint();
    void rebuildAroundCheckpoint(const QVPCheckpoint& checkpoint);
    void placeAtCheckpoint(const QVPCheckpoint& checkpoint);
    bool useLife();
    void fadeObjectSounds(float dt);
    void queueCheckpointSection(const std::shared_ptr<QVModelLevelSection>& section);
    bool createCheckpointPowerupIn(const std::shared_ptr<QVModelLevelSection>& section, float distance);
    bool isCheckpointGiven(const QVPObject& object) const;
    void noteLivesCharacter();
    void runPendingJump();
    void deferJump(std::function<void()> jump);

    QVPGameFieldCamera* mWorldLayer = nullptr;
    std::shared_ptr<QVModelGeneralSettings> mGeneralSettings;
    QVPGameplaySettings* mGameplaySettings = nullptr;
    b2World* mWorld = nullptr;
    QVPContactListener* mContactListener = nullptr;
    GLESDebugDraw* mDebugDraw = nullptr;
    QVPDestructionListener* mDestructionListener = nullptr;
    cocos2d::CCArray* mBackgroundLayers = nullptr;
    // Retained by the scene.
    QVPInputController* mInputController = nullptr;
    std::vector<std::shared_ptr<QVModelLevelSection>> mLevelSections;
    float mQueuedEndDistance = 0;
    float mLookAheadDistance = 0;
    float mSectionEnterDistance;
    std::string mPreviousSectionName;
    std::string mCurrentSectionName;
    cocos2d::CCNode* mFollower = nullptr;
    QVPScreenUi* mUiLayer = nullptr;
    bool mPaused = false;
    bool mGameOver = false;
    bool mMagnetActive = false;
    int32_t mPendingRequest = 0;
    bool mRequestedPause = false;
    float mSpeedDecay = 0;
    float mGameOverCountdown = 0;
    float mShakeTime = 0;
    float mFlashTime = 0;
    float mFlashDuration = 0;
    cocos2d::CCSprite* mFlashSprite = nullptr;
    float mSmoothedFrameExcess = 0;
    std::vector<QVPCloneQueueEntry> mCloneQueue;
    std::deque<QVPLevelSectionQueueEntry> mCreationQueue;
    std::vector<QVPObject*> mMirrors;
    std::unordered_set<std::string> mShownUiScreens;
    float mScoredDistance;
    // The sections already logged for a width that cannot be queued.
    std::unordered_set<uint32_t> mUnusableSections;
    // Run control.
    std::shared_ptr<QVModelComponentHealth> mLivesHealth;
    std::function<void()> mPendingJump;
};
