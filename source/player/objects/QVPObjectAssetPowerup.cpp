/*
 * Gives a collecting character rewards and a timed effect, with its animations, sounds and labels.
 * Contact stores the collector and requests the moving state; entering that state runs
 * applyEffect, and update counts the duration down to dying, where endEffect undoes what was
 * applied. mEffectActive pairs the two, so the effect is applied and ended once per run, whether
 * dying, destruction, cleanup or the destructor gets there first. The start animation may be lent
 * to the collector and has to be taken back before the collector is forgotten. Effects that
 * concern the world go through the scene that ownScene finds.
 */
#include "player/objects/QVPObjectAssetPowerup.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/store/QVModelController.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/QVSound.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPScreenScene.h"
#include "player/world/QVPWorldUtilities.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCLabelBMFont.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

// One row of the table that kindOf searches from the top.
struct KindText {
    const char* text;
    QVPObjectAssetPowerup::Kind kind;
};

// A text without a row here gives a powerup with rewards only.
const KindText kKinds[] = {
    {"kPowerupMagnet", QVPObjectAssetPowerup::kKindMagnet},
    {"kPowerupStrike", QVPObjectAssetPowerup::kKindStrike},
    {"kPowerupInvincibility", QVPObjectAssetPowerup::kKindInvincibility},
    {"kPowerupKillAllEnemies", QVPObjectAssetPowerup::kKindKillAllEnemies},
    {"kPowerupCheckpoint", QVPObjectAssetPowerup::kKindCheckpoint},
    {"kPowerupRestartCheckpoint", QVPObjectAssetPowerup::kKindRestartCheckpoint},
    {"kPowerupNextCheckpoint", QVPObjectAssetPowerup::kKindNextCheckpoint},
    {"kPowerupGameplay", QVPObjectAssetPowerup::kKindGameplay},
    {"kPowerupEndGame", QVPObjectAssetPowerup::kKindEndGame},
};

constexpr const char* kCharacterConstraint = "kPowerupCharacterConstraint";
constexpr const char* kScreenConstraint = "kPowerupScreenConstraint";
constexpr const char* kReplaceBehaviour = "kReplaceBehaviour";
constexpr const char* kOverlayBehaviour = "kOverlayBehaviour";
// The same key must serve for adding the start animation to the collector and for removing it.
constexpr int kStartAnimationKey = QVPObjectAsset::kPowerupAnimation;
// A strike pushes every character this far along the play direction.
constexpr float kStrikePush = 30.0f;
// A reward label rises for one second, this far per second.
constexpr float kLabelDrift = 60.0f;
// Taken off the label's height per second, so it ends lower than it began.
constexpr float kLabelSink = 20.0f;
// Seconds a label runs before it is hidden.
constexpr float kLabelRise = 1.0f;
constexpr float kPi = 3.14159265f;

// The one rectangle every powerup answers, measured by the first that asks.
CCRect sharedBounds;

// Decides whether starting this powerup ends a running one of the same type. It looks at the text
// alone, so a type without a row in kKinds counts as having an effect too.
bool hasEffectText(const std::string& type) { return type != "kPowerupCoin" && type != "kPowerupNone"; }

// Without general settings the answer is no, and a strike then pushes upward.
bool isLandscape() {
    const std::shared_ptr<QVModelGeneralSettings> general = QVModelGeneralSettings::shared();
    return general && general->getOrientation() == QVModelGeneralSettings::OrientationLandscape;
}

unsigned char labelOpacity(float time) {
    const float opacity = (1.0f - time) * 255.0f;
    // Written as a negated test so that a time that is not a number gives 0 as well. Time 0.25
    // gives 191.
    if (!(opacity > 0)) return 0;
    return static_cast<unsigned char>(std::min(opacity, 255.0f));
}

} // namespace

QVPObjectAssetPowerup::QVPObjectAssetPowerup(std::shared_ptr<QVModelObjectAssetPowerup> model)
    : QVPObjectAsset(model) {
    QVPObject::setTypeFlags(kTypePowerup);
    setLinearMovement(true);
    setCollisionType(kCharacterCollision);
    // The model pointer was copied into the base, not moved, so it can be read throughout this
    // constructor.
    createIdleAnimation(*model);
    createStartAnimation(*model);
    createLabel(mCoinLabel, model->getRewardCoins(), model->isShowCoinReward());
    createLabel(mPointsLabel, model->getRewardPoints(), model->isShowPointsReward());
    const std::string placement = model->getAnimationPlacement();
    mCharacterPlacement = placement == kCharacterConstraint;
    mScreenPlacement = placement == kScreenConstraint;
    const std::string type = model->getPowerupType();
    mKind = kindOf(type);
    mHasEffect = hasEffectText(type);
    mRemainingDuration = model->getDuration();
}

QVPObjectAssetPowerup* QVPObjectAssetPowerup::create(std::shared_ptr<QVModelObjectAssetPowerup> model) {
    auto* powerup = new QVPObjectAssetPowerup(std::move(model));
    powerup->autorelease();
    return powerup;
}

QVPObjectAssetPowerup::~QVPObjectAssetPowerup() {
    // The sound deletes itself when done and may outlast the powerup, so its callback into this
    // object has to go.
    if (mStartSound) mStartSound->setFinishCallback(nullptr);
    // Ending the effect comes before forgetting the collector, because taking the start animation
    // back needs the collector.
    endEffect();
    forgetCollector();
    if (mIdleAnimation) mIdleAnimation->release();
    if (mStartAnimation) {
        // The callback captures this powerup, and another holder may keep the animation alive
        // after the release.
        mStartAnimation->setEndCallback(nullptr);
        mStartAnimation->release();
    }
}

void QVPObjectAssetPowerup::cleanup() {
    endEffect();
    QVPObjectAsset::cleanup();
}

QVPObjectAssetPowerup::Kind QVPObjectAssetPowerup::kindOf(const std::string& powerupType) {
    for (const KindText& entry : kKinds)
        if (powerupType == entry.text) return entry.kind;
    return kKindRewardsOnly;
}

void QVPObjectAssetPowerup::resetSharedBounds() { sharedBounds = CCRect(); }

// The cast holds because the constructor takes no other model type.
std::shared_ptr<QVModelObjectAssetPowerup> QVPObjectAssetPowerup::getPowerupModel() const {
    return std::static_pointer_cast<QVModelObjectAssetPowerup>(getModel());
}

std::string QVPObjectAssetPowerup::getPowerupType() const { return getPowerupModel()->getPowerupType(); }

// Construction.

void QVPObjectAssetPowerup::createIdleAnimation(const QVModelObjectAssetPowerup& model) {
    const std::shared_ptr<QVModelAnimation> animation = model.getIdleAnimation();
    if (!animation) return;
    // One nested too deep or already being built further up comes without its nodes.
    mIdleAnimation = QVPAnimationObject::create(animation, this, true);
    if (!mIdleAnimation) return;
    addChild(mIdleAnimation);
    mIdleAnimation->setOpacityFactor(model.getOpacity(0, 0));
    // Keeps the animation alive after removeIdleAnimation has taken it out of the powerup; the
    // destructor releases it.
    mIdleAnimation->retain();
}

void QVPObjectAssetPowerup::createStartAnimation(const QVModelObjectAssetPowerup& model) {
    const std::shared_ptr<QVModelAnimation> animation = model.getStartAnimation();
    if (!animation) return;
    mStartAnimation = QVPAnimationObject::create(animation, this, true);
    if (!mStartAnimation) return;
    // A looping animation gets no end callback; it runs until removeStartAnimation stops it.
    if (!animation->isLoop()) mStartAnimation->setEndCallback([this] { onStartAnimationEnd(); });
    mStartAnimation->retain();
    // Hidden and without a parent for now: showStartAnimation adds it when the effect starts.
    mStartAnimation->setVisible(false);
    mStartAnimation->setZOrder(model.getZDepth());
}

void QVPObjectAssetPowerup::createLabel(RewardLabel& reward, int amount, bool shown) {
    // Amounts below 1 get no label even when the model asks for one.
    if (amount < 1 || !shown) return;
    const std::shared_ptr<QVModelFont> font = QVModelController::shared().getFirstModelOfType<QVModelFont>();
    CCLabelBMFont* label = font ? font->createLabel() : nullptr;
    if (!label) return;
    label->setVisible(false);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label->setAlignment(kCCTextAlignmentCenter);
    label->setPosition(CCPointZero);
    addChild(label);
    // Drops the reference that came with createLabel. The label then lives as long as it is this
    // powerup's child, and reward.label is a plain pointer to it.
    label->release();
    reward.label = label;
}

// Overrides.

void QVPObjectAssetPowerup::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    if (!visible) {
        for (QVPAnimationObject* node : {mIdleAnimation, mStartAnimation})
            if (node && node->isVisible()) node->setVisible(false);
        return;
    }
    // Only one of the two is shown: the start animation, while it is a child of the powerup, wins
    // over the idle one. An animation lent to the collector is left alone.
    if (mStartAnimation && mStartAnimation->getParent() == this) {
        if (!mStartAnimation->isVisible()) mStartAnimation->setVisible(true);
        return;
    }
    if (mIdleAnimation && mIdleAnimation->getParent() == this && !mIdleAnimation->isVisible())
        mIdleAnimation->setVisible(true);
}

void QVPObjectAssetPowerup::setState(int state) {
    const int previous = getState();
    // Entering the same state again does nothing, so an effect is not applied twice by a repeated
    // request.
    if (state == previous) return;
    QVPObjectAsset::setState(state);
    switch (state) {
    case kStateIdle: {
        // Following a collector or filling the screen changes the scale; going idle brings back
        // the model's.
        const CCPoint scale = getModel()->getScale(0, 0);
        setScaleX(scale.x);
        setScaleY(scale.y);
        break;
    }
    case kStateMoving: {
        QVPScreenScene* scene = ownScene();
        if (scene && mHasEffect)
            if (QVPObject* running = scene->findPowerup(getPowerupType(), this)) running->setState(kStateDying);
        applyEffect();
        break;
    }
    case kStateDying:
        if (previous == kStateMoving) endEffect();
        break;
    case kStateDestroyed:
        // A powerup that was dying has had its effect ended already; one destroyed straight from
        // moving has not.
        if (previous != kStateDying) endEffect();
        // Only after endEffect, which still needs the collector to take the start animation back.
        forgetCollector();
        break;
    default:
        break;
    }
}

CCRect QVPObjectAssetPowerup::boundingRect() {
    // Measured while still empty, then kept until resetSharedBounds. An idle box of 40 x 20 at
    // scale 0.5 is stored as (-10, -5, 20, 10); a powerup at (100, 50) then answers (90, 45, 20,
    // 10).
    if (sharedBounds.equals(CCRect())) {
        const CCRect box = mIdleAnimation ? mIdleAnimation->getBoundingRect() : CCRect();
        const float width = box.size.width * std::fabs(getScaleX());
        const float height = box.size.height * std::fabs(getScaleY());
        sharedBounds = CCRect(-width / 2, -height / 2, width, height);
    }
    const CCPoint position = getPositionInWorldLayer();
    return CCRect(sharedBounds.origin.x + position.x, sharedBounds.origin.y + position.y, sharedBounds.size.width,
                  sharedBounds.size.height);
}

void QVPObjectAssetPowerup::activate() {
    if (getBody()) QVPObject::activate();
}

bool QVPObjectAssetPowerup::blocksLight() const {
    return mIdleAnimation && mIdleAnimation->isVisible() && mIdleAnimation->getChildModelCount() > 0 &&
           mIdleAnimation->getParent() == this;
}

void QVPObjectAssetPowerup::setActive(bool active) {
    // Switching off is refused while the effect runs; switching on goes through in any state.
    if (!active && getState() == kStateMoving) return;
    QVPObjectAsset::setActive(active);
}

void QVPObjectAssetPowerup::createPhysicsBody(b2World& world, bool mayOmit) {
    // Without an idle animation there is no body, hence no contact that could collect the powerup.
    if (!mIdleAnimation) return;
    QVPObjectAsset::createPhysicsBody(world, mayOmit);
    b2Body* body = getBody();
    // A sensor reports contacts but pushes nothing, so characters pass through the powerup.
    if (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr) fixture->SetSensor(true);
}

void QVPObjectAssetPowerup::beginContact(QVPObject* other) {
    const int state = getState();
    // Collected once: a powerup already moving, dying or destroyed ignores further contacts.
    if (state == kStateMoving || state == kStateDying || state == kStateDestroyed) return;
    auto* collector = dynamic_cast<QVPObjectAsset*>(other);
    if (!collector || !collector->hasTypeFlag(kTypeCharacter) || collector->hasTypeFlag(kTypeSpawnedCopy)) return;
    const int otherState = collector->getState();
    if (otherState == kStateDying || otherState == kStateDestroyed) return;
    // An earlier collector must lose its callback before it is replaced, or its destruction would
    // clear the new one.
    if (mCollector) mCollector->removeCallback(this);
    mCollector = collector;
    collector->addCallback(kDestroyCallback, this,
                           static_cast<SEL_ObjectCallback>(&QVPObjectAssetPowerup::onCollectorDestroyed));
    // Requested rather than set, since Box2D reports contacts while its world is locked against
    // changes to bodies.
    requestState(kStateMoving);
}

// Apply and end.

void QVPObjectAssetPowerup::applyEffect() {
    if (mEffectActive) return;
    mEffectActive = true;
    QVPScreenScene* scene = ownScene();
    // The animation is first shown on the powerup itself; placeStartAnimation may then hand it to
    // the collector. That order lets showStartAnimation do the parenting without regard to the
    // behaviour.
    showStartAnimation();
    playStartSound();
    if (mCharacterPlacement) removeIdleAnimation();
    placeStartAnimation();
    const std::shared_ptr<QVModelObjectAssetPowerup> model = getPowerupModel();
    startLabel(mCoinLabel, model->getRewardCoins());
    startLabel(mPointsLabel, model->getRewardPoints());
    if (scene) {
        if (model->getCameraFlash() > 0) scene->flash(model->getCameraFlash());
        if (model->getCameraShake() > 0) scene->shake(model->getCameraShake());
    }
    addRewards(scene);
    applyKind(scene);
}

// The flag goes first: the state change below would end the effect again.
void QVPObjectAssetPowerup::endEffect() {
    if (!mEffectActive) return;
    // The end sound, the undoing of the kind and the removal of both animations follow, while the
    // collector is still known.
    mEffectActive = false;
    const std::shared_ptr<QVModelObjectAssetPowerup> model = getPowerupModel();
    if (std::shared_ptr<QVModelSound> sound = model->getEndSound())
        QVSound::playAndForget(std::move(sound), QVSound::kWorldGroup);
    endKind(ownScene());
    removeIdleAnimation();
    removeStartAnimation();
    if (mCoinLabel.isMissing() || mPointsLabel.isMissing()) setState(kStateDestroyed);
}

void QVPObjectAssetPowerup::applyKind(QVPScreenScene* scene) {
    switch (mKind) {
    case kKindMagnet:
        if (scene) scene->setMagnetActive(true);
        break;
    case kKindStrike:
    case kKindInvincibility:
        joinCharacters(mKind == kKindStrike);
        break;
    case kKindKillAllEnemies:
        if (scene) scene->killAllEnemies();
        break;
    case kKindGameplay:
        applyGameplay(scene);
        break;
    default:
        // Kinds with rewards only also come here and fall through applyRunControl without effect.
        applyRunControl(scene);
        break;
    }
}

// Checkpoints and the end of the game ask the world scene; the next
// checkpoint and the end wait for the powerup's update.
void QVPObjectAssetPowerup::applyRunControl(QVPScreenScene* scene) {
    if (!scene) return;
    switch (mKind) {
    case kKindCheckpoint:
        scene->storeCheckpoint(getPositionInWorldLayer(), getLevelSectionId());
        break;
    case kKindRestartCheckpoint:
        scene->postRequest(QVPScreenScene::kRequestWorldUiScreen);
        break;
    case kKindNextCheckpoint:
        // Only noted here; runPendingSteps acts on it at the end of an update.
        mNextCheckpointPending = true;
        break;
    case kKindEndGame:
        mEndGamePending = true;
        break;
    default:
        break;
    }
}

// Undoes what applyKind switched on. Killed enemies, checkpoints and the end of the game have
// nothing to take back.
void QVPObjectAssetPowerup::endKind(QVPScreenScene* scene) {
    switch (mKind) {
    case kKindMagnet:
        if (scene) scene->setMagnetActive(false);
        break;
    case kKindStrike:
    case kKindInvincibility:
        leaveCharacters();
        break;
    case kKindGameplay:
        endGameplay(scene);
        break;
    default:
        break;
    }
}

void QVPObjectAssetPowerup::joinCharacters(bool strike) {
    // A strike pushes to the right in landscape and upward otherwise.
    const CCPoint push = isLandscape() ? CCPoint(kStrikePush, 0) : CCPoint(0, kStrikePush);
    CCObject* element = nullptr;
    CCARRAY_FOREACH(getInputController()->getCharacters(), element) {
        auto* character = dynamic_cast<QVPObjectAssetCharacter*>(element);
        if (!character) continue;
        // Held until leaveCharacters, so the list stays valid even if a character leaves the world
        // in the meantime.
        character->retain();
        mJoinedCharacters.push_back(character);
        character->addActivePowerup(this);
        if (strike) character->move(push.x, push.y);
    }
}

// The joined characters, not the input controller's current ones, which a
// reset empties first.
void QVPObjectAssetPowerup::leaveCharacters() {
    // Taken out of the member first, so a nested call finds an empty list and releases nobody
    // twice.
    const std::vector<QVPObjectAssetCharacter*> joined = std::move(mJoinedCharacters);
    mJoinedCharacters.clear();
    for (QVPObjectAssetCharacter* character : joined) {
        character->removeActivePowerup(this);
        character->release();
    }
}

void QVPObjectAssetPowerup::applyGameplay(QVPScreenScene* scene) {
    const std::shared_ptr<QVModelAssetPowerup> asset = getPowerupModel()->getAssetPowerup();
    // Each application has to be matched by the popOverrides in endGameplay, which tests the same
    // asset.
    if (asset) asset->applyGameplaySettings();
    takeGravity(scene);
    if (!mCollector) return;
    // Updates of zero seconds let the collector run under the new settings at once, without time
    // passing for it.
    mCollector->update(0);
    mCollector->update(0);
}

void QVPObjectAssetPowerup::endGameplay(QVPScreenScene* scene) {
    if (getPowerupModel()->getAssetPowerup()) QVPGameplaySettings::shared().popOverrides();
    // Read after the overrides are popped, so the physics world gets the gravity that holds
    // without this powerup.
    takeGravity(scene);
}

// The gameplay settings' gravity is always finite.
void QVPObjectAssetPowerup::takeGravity(QVPScreenScene* scene) {
    if (!scene || !scene->getWorld()) return;
    const CCPoint gravity = QVPGameplaySettings::shared().getGravity();
    scene->getWorld()->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void QVPObjectAssetPowerup::addRewards(QVPScreenScene* scene) const {
    const std::shared_ptr<QVModelObjectAssetPowerup> model = getPowerupModel();
    const int coins = model->getRewardCoins();
    const int points = model->getRewardPoints();
    QVPWorldScores& global = QVPScoreStore::getWorldScores("");
    global.coins.add(coins);
    global.points.add(points);
    // Without a world scene the rewards go to the first tally alone; with one, 5 coins are added
    // to both.
    if (!scene) return;
    QVPWorldScores& world = QVPScoreStore::getCurrentWorldScores();
    world.coins.add(coins);
    world.points.add(points);
}

// Animations.

void QVPObjectAssetPowerup::showStartAnimation() {
    if (!mStartAnimation) return;
    // An animation meant for a character is not shown when none is alive.
    if (mCharacterPlacement && !getInputController()->isAnyCharacterAlive()) return;
    mStartAnimation->play();
    if (mStartAnimation->getParent() != this) {
        // The engine asserts that a child being added has no parent. Without cleanup the animation
        // that was just started keeps running.
        mStartAnimation->removeFromParentAndCleanup(false);
        addChild(mStartAnimation, getAssetModel()->getZDepth());
    }
    mStartAnimation->setVisible(true);
}

void QVPObjectAssetPowerup::placeStartAnimation() {
    if (isReplaceBehaviour()) {
        // To replace means that the idle animation goes, and with character placement the start
        // animation takes the place of the collector's own state animation.
        removeIdleAnimation();
        if (mCharacterPlacement && mStartAnimation && isCollectorCharacter())
            mCollector->addStateAnimation(kStartAnimationKey, mStartAnimation, nullptr);
    } else if (mCharacterPlacement && mCollector && isOverlayBehaviour()) {
        // To overlay keeps the collector's own animation and attaches this one to it.
        mCollector->attachObject(mStartAnimation);
    }
}

void QVPObjectAssetPowerup::detachStartAnimation() {
    if (!mStartAnimation || !mCollector) return;
    if (isReplaceBehaviour() && mCharacterPlacement && isCollectorCharacter()) {
        // The counterpart of addStateAnimation, with the same key. It is hidden too, so it does
        // not show up elsewhere once handed back.
        mCollector->removeStateAnimation(kStartAnimationKey, mStartAnimation, nullptr);
        mStartAnimation->setVisible(false);
    } else if (isOverlayBehaviour()) {
        mCollector->detachObject(mStartAnimation);
    }
}

void QVPObjectAssetPowerup::removeStartAnimation() {
    if (!mStartAnimation) return;
    // The collector has to give the animation back before it is stopped and taken out of its
    // parent.
    detachStartAnimation();
    mStartAnimation->stop();
    mStartAnimation->removeFromParentAndCleanup(false);
}

void QVPObjectAssetPowerup::removeIdleAnimation() {
    if (!mIdleAnimation) return;
    mIdleAnimation->stop();
    // The powerup's own reference stays, so the pointer remains valid for later tests.
    mIdleAnimation->removeFromParentAndCleanup(false);
}

void QVPObjectAssetPowerup::onStartAnimationEnd() {
    // The animation may finish long before the duration does; the collector gets its own look back
    // while the effect goes on.
    mStartAnimation->setVisible(false);
    detachStartAnimation();
}

// Sounds.

void QVPObjectAssetPowerup::playStartSound() {
    std::shared_ptr<QVModelSound> model = getPowerupModel()->getStartSound();
    if (!model) return;
    mStartSound = new QVSound(std::move(model), QVSound::kWorldGroup);
    mStartSound->setAutoDelete(true);
    // A finished sound deletes itself, so the callback clears the pointer before anything can use
    // it again.
    mStartSound->setFinishCallback([this] { onStartSoundFinished(); });
    mStartSound->play(false, false);
}

void QVPObjectAssetPowerup::onStartSoundFinished() { mStartSound = nullptr; }

void QVPObjectAssetPowerup::deleteStartSound() {
    QVSound* sound = mStartSound;
    // Cleared before the delete, so nothing reached from the sound's destructor finds a dying
    // object here.
    mStartSound = nullptr;
    delete sound;
}

void QVPObjectAssetPowerup::fadeStartSound(float dt) {
    if (!mStartSound || getInputController()->isAnyCharacterAlive()) return;
    // The volume falls by 1 per second: from 0.5 it takes half a second, after which the sound is
    // deleted.
    const float volume = std::max(0.0f, mStartSound->getVolume() - dt);
    if (volume > 0)
        mStartSound->setVolume(volume);
    else
        deleteStartSound();
}

// Update.

void QVPObjectAssetPowerup::update(float dt) {
    QVPObjectAsset::update(dt);
    fadeStartSound(dt);
    updateLabel(mCoinLabel, dt);
    updateLabel(mPointsLabel, dt);
    // Placement comes after the base update, so it has the last word on the position. Idle
    // powerups stay where the world put them.
    if (mCharacterPlacement && getState() != kStateIdle && mCollector)
        followCollector();
    else if (mScreenPlacement && getState() != kStateIdle)
        centreOnScreen();
    updateDuration(dt);
    // Last, because these steps may ask the scene to leave the present run.
    runPendingSteps();
}

void QVPObjectAssetPowerup::startLabel(RewardLabel& reward, int amount) {
    if (!reward.label) return;
    reward.label->setString(std::to_string(amount).c_str());
    reward.label->setVisible(true);
    reward.running = true;
}

void QVPObjectAssetPowerup::updateLabel(RewardLabel& reward, float dt) {
    if (!reward.running || !reward.label) return;
    reward.time += dt;
    const float time = reward.time;
    // An arc to the right: after half a second the label is at (30, 50), half faded, and after one
    // second at about (60, -20).
    reward.label->setPosition(CCPoint(time * kLabelDrift, std::sin(time * kPi) * kLabelDrift - time * kLabelSink));
    reward.label->setOpacity(labelOpacity(time));
    if (!(time > kLabelRise)) return;
    // A dying powerup waits for its label to finish and is destroyed here.
    if (getState() == kStateDying) setState(kStateDestroyed);
    reward.label->setVisible(false);
    reward.running = false;
}

void QVPObjectAssetPowerup::followCollector() {
    CCNode* parent = getParent();
    // In the world layer, the collector's position can be used as it is. Under another parent it
    // has to go through world space.
    const bool inWorldLayer = !parent || parent == getWorldLayer();
    const CCPoint position =
        inWorldLayer ? mCollector->getPosition()
                     : parent->convertToNodeSpace(mCollector->convertToWorldSpace(CCPointZero));
    setPosition(position);
    // The body is moved along by hand, with the position converted to physics units and the angle
    // kept.
    if (b2Body* body = getBody())
        setBodyTransform(*body, b2Vec2(position.x * kPhysicsScale, position.y * kPhysicsScale), body->GetAngle());
    const float parentX = inWorldLayer ? 1.0f : parent->getScaleX();
    const float parentY = inWorldLayer ? 1.0f : parent->getScaleY();
    // Divided by the parent's scale, so the product matches the collector: collector 1 under a
    // parent of 2 gives 0.5.
    setScaleX(mCollector->getScaleX() / parentX);
    setScaleY(mCollector->getScaleY() / parentY);
    if (mCollector->getState() == kStateDying) removeStartAnimation();
}

void QVPObjectAssetPowerup::centreOnScreen() {
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint offset = getContentOffset();
    const CCPoint layer = getWorldLayer() ? getWorldLayer()->getPosition() : CCPointZero;
    // The offsets are subtracted so that the powerup stays centred while the layer scrolls. In a
    // window 480 wide, with no content offset and the layer at -100, x becomes 340.
    setPosition(CCPoint(window.width * 0.5f - offset.x - layer.x, window.height * 0.5f - offset.y - layer.y));
    if (!mStartAnimation) return;
    const CCSize size = mStartAnimation->getBoundingRect().size;
    // The smaller ratio fits the whole animation: 120 x 160 in a window of 480 x 320 gives the
    // smaller of 2 and 4, so 2.
    if (size.width > 0 && size.height > 0) setScale(std::min(window.height / size.height, window.width / size.width));
}

// A duration that is not a number never runs out.
void QVPObjectAssetPowerup::updateDuration(float dt) {
    if (getState() != kStateMoving) return;
    // A duration of 1.25 with steps of 0.5 ends on the third update. One of 0 or less ends on the
    // first update in the moving state.
    if (mRemainingDuration > 0) mRemainingDuration -= dt;
    if (mRemainingDuration <= 0) setState(kStateDying);
}

void QVPObjectAssetPowerup::runPendingSteps() {
    QVPScreenScene* scene = ownScene();
    if (mNextCheckpointPending) {
        // Cleared before the scene is asked, so the step runs once. Without a scene it is dropped.
        mNextCheckpointPending = false;
        if (scene) {
            scene->activateCheckpointPowerup();
            scene->postRequest(QVPScreenScene::kRequestWorldUiScreen);
        }
    }
    if (mEndGamePending) {
        mEndGamePending = false;
        if (scene) scene->followEndPort();
    }
}

// Callbacks.

void QVPObjectAssetPowerup::onCollectorDestroyed(QVPObject*, QVPObject*) {
    // The collector is going, so its callback is not removed; only the pointer and the start sound
    // end here.
    mCollector = nullptr;
    deleteStartSound();
}

void QVPObjectAssetPowerup::forgetCollector() {
    if (!mCollector) return;
    // The callback points to this powerup and must not outlast it.
    mCollector->removeCallback(this);
    mCollector = nullptr;
}

QVPScreenScene* QVPObjectAssetPowerup::ownScene() const {
    CCNode* layer = getWorldLayer();
    // The scene is the parent of the world layer. Without a layer, or under a different kind of
    // parent, the answer is null, which the callers test for.
    return layer ? dynamic_cast<QVPScreenScene*>(layer->getParent()) : nullptr;
}

bool QVPObjectAssetPowerup::isCollectorCharacter() const {
    return mCollector && mCollector->hasTypeFlag(kTypeCharacter);
}

bool QVPObjectAssetPowerup::isReplaceBehaviour() const {
    return getPowerupModel()->getAnimationBehaviour() == kReplaceBehaviour;
}

// A text that is neither this nor the replacing one leaves the start animation on the powerup
// itself.
bool QVPObjectAssetPowerup::isOverlayBehaviour() const {
    return getPowerupModel()->getAnimationBehaviour() == kOverlayBehaviour;
}
