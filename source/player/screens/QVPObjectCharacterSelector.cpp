/*
 * Builds a touch-scrolled row of character icons with labels, an unlock button and a suggestion
 * button, and keeps it in step with the saved selection. Drags change a target offset and a
 * velocity; update turns these into the scroll offset, places the icons and finds the character at
 * the centre. mCurrentIndex is the character the row centres on and mSelectedCharacter the last
 * known saved one; they can differ, as a locked character may be centred but is not saved. Whether
 * a character is unlocked is not kept here but asked of the settings each time.
 */
#include "player/screens/QVPObjectCharacterSelector.h"

#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCMenu.h"
#include "CCMenuItemSprite.h"
#include "CCNotificationCenter.h"
#include "CCRandom.h"
#include "CCSprite.h"
#include "CCString.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "DebugLog.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectCharacterSelector.h"
#include "model/store/QVModelController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/screens/QVPCharacterIcons.h"
#include "player/screens/QVPPurchaseNotification.h"
#include "player/screens/QVPTouchArea.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPWorldUtilities.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

// Scrolling, applied once per update or per move.
constexpr float kDragFactor = 1.2f;
// Velocities are in units per update and are not scaled by dt, so the length of a coast depends on
// the frame rate.
constexpr float kMostVelocity = 50;
constexpr float kCoastingVelocity = 2;
// From the top velocity of 50, this takes about 52 updates to come down to the coasting limit of
// 2.
constexpr float kFriction = 0.94f;
constexpr float kEndFriction = 0.7f;
// The two snap factors add up to 1, so the snap target lies between the present scroll and the
// resting place of the current character.
constexpr float kSnapKeep = 0.7f;
constexpr float kSnapPull = 0.3f;
constexpr float kScrollFollow = 0.25f;

constexpr float kPriceLabelScale = 0.9f;
constexpr float kPriceLabelDrop = 30;
constexpr float kNameLabelRise = 20;
constexpr float kSuggestionPulseSpeed = 3;
// A divisor, not a factor: the sine over 20 changes the scale by at most 5 percent either way.
constexpr float kSuggestionPulseDepth = 20;
constexpr unsigned char kSelectedTint = 128;
constexpr unsigned char kDisabledTint = 60;

constexpr int32_t kNoSuggestion = -1;
constexpr int32_t kSuggestionUsed = -2;

void showIf(CCNode* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Minus the depth, so that a deeper selector's buttons are asked first; saturated.
int touchPriorityOf(int zDepth) { return qvSaturate<int>(-static_cast<double>(zDepth)); }

// A new autoreleased item of the frame's image: normal, then tinted grey
// when selected and dark when disabled. Null when the frame shows no image.
CCMenuItemSprite* itemOfFrame(const QVModelObject& frame, CCObject* target, SEL_MenuHandler action) {
    const std::shared_ptr<QVModelSpriteContainer> image = frame.getSpriteContainer();
    if (!image) return nullptr;
    CCSprite* normal = image->getSprite(1.0f, true);
    if (!normal) return nullptr;
    CCSprite* selected = image->getSprite(1.0f, true);
    CCSprite* disabled = image->getSprite(1.0f, true);
    selected->setColor(ccc3(kSelectedTint, kSelectedTint, kSelectedTint));
    disabled->setColor(ccc3(kDisabledTint, kDisabledTint, kDisabledTint));
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, disabled, target, action);
    // The sprites come with a reference of their own; the item holds its images by now, so these
    // are given up here.
    for (CCSprite* sprite : {normal, selected, disabled}) sprite->release();
    return item;
}

// Reads the frame's curves at time 0 only, so the node stays where it is put even if the frame is
// animated.
void placeAtFrame(CCNode& node, const QVModelObject& frame) {
    const CCPoint scale = frame.getScale(0, 0);
    node.setPosition(frame.getPosition(0, 0));
    node.setRotation(frame.getRotation(0, 0));
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
}

std::shared_ptr<QVModelObject> frameOf(const QVModelAnimation& animation, size_t index) {
    return castModelKindOf<QVModelObject>(animation.frames()[index]);
}

// The frame of the largest "Z Depth", the first of them on ties.
std::shared_ptr<QVModelObject> deepestFrame(const QVModelAnimation& animation) {
    std::shared_ptr<QVModelObject> deepest;
    for (size_t i = 0; i < animation.frames().size(); ++i) {
        const auto frame = frameOf(animation, i);
        if (frame && (!deepest || frame->getZDepth() > deepest->getZDepth())) deepest = frame;
    }
    return deepest;
}

std::unique_ptr<QVSound> soundOf(const std::shared_ptr<QVModelSound>& model) {
    return model ? std::make_unique<QVSound>(model, QVSound::kInterfaceGroup) : nullptr;
}

} // namespace

QVPObjectCharacterSelector* QVPObjectCharacterSelector::create(
    const std::shared_ptr<QVModelObjectCharacterSelector>& model) {
    if (!model) return nullptr;
    auto* selector = new QVPObjectCharacterSelector();
    selector->initWithModel(model);
    selector->autorelease();
    // The rotation is set only here, while update sets the position again from the model's curves.
    selector->setPosition(model->getRandomPosition());
    selector->setRotation(model->getRandomRotation());
    return selector;
}

QVPObjectCharacterSelector::QVPObjectCharacterSelector() {
    CCNode::init();
    mSelectedCharacter = QVPSettingsController::shared()->getSelectedCharacter();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(QVPObjectCharacterSelector::onPurchaseComplete), kPurchaseCompleteNotification,
        nullptr);
}

QVPObjectCharacterSelector::~QVPObjectCharacterSelector() {
    // The notification centre does not retain its observers, so a selector that stayed registered
    // would be called after its end.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kPurchaseCompleteNotification);
}

void QVPObjectCharacterSelector::initWithModel(std::shared_ptr<QVModelObjectCharacterSelector> model) {
    mModel = std::move(model);
    // The dispatcher retains its delegates, so the destructor cannot run until the selector is
    // taken off it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    mCharacters = storedCharacters();
    // A saved selection that names no character starts the row at the first one.
    const bool savedInRange = mSelectedCharacter >= 0 && static_cast<size_t>(mSelectedCharacter) < mCharacters.size();
    // With five characters, a saved 7 starts at 0. mSelectedCharacter keeps the 7, so
    // followSavedSelection does not take it for a change.
    mCurrentIndex = savedInRange ? mSelectedCharacter : 0;
    addLabels();
    addEntries();
    // Only the labels are shown, not showCharacter, so that opening the row does not write the
    // saved selection.
    showLabels(mCurrentIndex);
    addSuggestionButton();
    addUnlockButton();
    mUnlockYesSound = soundOf(mModel->getUnlockYes());
    mUnlockNoSound = soundOf(mModel->getUnlockNo());
    refreshIcons();
    updateSuggestion(0);
    // Places the icons before the first frame. The scroll starts at 0, so a row that opens on a
    // later character slides to it over the next updates.
    update(0);
}

void QVPObjectCharacterSelector::addLabels() {
    const auto font = QVModelController::shared().getModel<QVModelFont>(mModel->getLabelName());
    // Without the font both labels stay null, which showLabels and showUnlockControls allow for.
    if (!font) return;
    const float spacing = mModel->getLabelVerticalSpacing();
    mPriceLabel = font->createLabel();
    if (!mPriceLabel) return;
    mPriceLabel->setAlignment(kCCTextAlignmentCenter);
    mPriceLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    mPriceLabel->setScale(kPriceLabelScale);
    mPriceLabel->setPosition(CCPoint(0, -kPriceLabelDrop - spacing));
    addChild(mPriceLabel);
    // The label is now owned by its parent alone; the member is a plain pointer that lives as long
    // as the child does.
    mPriceLabel->release();
    if (!mModel->isLabelVisibility()) return;
    mNameLabel = font->createLabel();
    mNameLabel->setAlignment(kCCTextAlignmentCenter);
    mNameLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    mNameLabel->setPosition(CCPoint(0, spacing + kNameLabelRise));
    addChild(mNameLabel);
    mNameLabel->release();
}

// Adds one entry per character, even when its icons are null, so that one index serves both
// mCharacters and mEntries.
void QVPObjectCharacterSelector::addEntries() {
    for (const auto& character : mCharacters) {
        const QVPCharacterIcons icons = QVPCharacterIcons::of(*character);
        mEntries.push_back(Entry{addIcon(qvIconObject(icons.regular)), addIcon(qvIconObject(icons.selected)),
                                 addIcon(qvIconObject(icons.locked))});
    }
}

QVPAnimationObject* QVPObjectCharacterSelector::addIcon(QVPAnimationObject* icon) {
    if (!icon) return nullptr;
    icon->setOpacityFactor(mModel->getOpacity(0, 0));
    addChild(icon, mModel->getZDepth());
    return icon;
}

CCMenu* QVPObjectCharacterSelector::addMenu(const CCPoint& position) {
    CCMenu* menu = CCMenu::create(true);
    menu->setAnchorPoint(CCPoint(0, 0));
    menu->setPosition(position);
    // A depth of 5 gives priority -5, which is asked before the selector's own touch delegate at
    // priority 0.
    menu->setTouchPriority(touchPriorityOf(mModel->getZDepth()));
    addChild(menu);
    return menu;
}

void QVPObjectCharacterSelector::addSuggestionButton() {
    const auto animation = mModel->getUnlockSuggestion();
    const auto frame = animation && !animation->frames().empty() ? frameOf(*animation, 0) : nullptr;
    mSuggestionItem = frame ? itemOfFrame(*frame, this, menu_selector(QVPObjectCharacterSelector::suggestionPressed))
                            : nullptr;
    if (!mSuggestionItem) return;
    addMenu(CCPointZero)->addChild(mSuggestionItem);
    placeAtFrame(*mSuggestionItem, *frame);
    // Kept because the pulse rewrites the item's scale on each update; multiplying the item's
    // present scale instead would let the changes pile up.
    mSuggestionScale = frame->getScale(0, 0);
}

// One frame makes a plain item of its image; several play as an animation
// under an invisible item of their extent.
void QVPObjectCharacterSelector::addUnlockButton() {
    const auto animation = mModel->getUnlockButton();
    if (!animation || animation->frames().empty()) return;
    if (animation->frames().size() > 1) {
        addAnimatedUnlockButton(animation);
        return;
    }
    const auto frame = frameOf(*animation, 0);
    CCMenuItemSprite* item =
        frame ? itemOfFrame(*frame, this, menu_selector(QVPObjectCharacterSelector::unlockPressed)) : nullptr;
    if (!item) return;
    addMenu(CCPointZero)->addChild(item);
    placeAtFrame(*item, *frame);
    mUnlockItem = item;
}

void QVPObjectCharacterSelector::addAnimatedUnlockButton(const std::shared_ptr<QVModelAnimation>& animation) {
    mUnlockObject = QVPAnimationObject::create(animation, nullptr, true);
    addChild(mUnlockObject);
    const CCRect& extent = mUnlockObject->getBoundingRect();
    const ccColor4B clear = ccc4(0, 0, 0, 0);
    CCMenuItemSprite* item =
        CCMenuItemSprite::create(createSolidColorSprite(extent.size, clear), createSolidColorSprite(extent.size, clear),
                                 this, menu_selector(QVPObjectCharacterSelector::unlockPressed));
    // The menu sits at the corner of the animation's extent, so positions inside it are measured
    // from that corner.
    addMenu(extent.origin)->addChild(item);
    // The touch area is that of the deepest frame, not the whole extent. With an extent origin of
    // (-40, -20), a frame at (0, 0) puts the item at (40, 20) in the menu, which is (0, 0) in the
    // selector.
    if (const auto deepest = deepestFrame(*animation)) {
        item->setContentSize(deepest->getSize(0));
        item->setPosition(deepest->getPosition(0, 0) - extent.origin);
    }
    mUnlockItem = item;
}

// Gives null for an index outside the row, including the negative marks of mSuggestionIndex, so
// callers use it as their range check.
std::shared_ptr<QVModelAssetCharacter> QVPObjectCharacterSelector::characterAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < mCharacters.size() ? mCharacters[static_cast<size_t>(index)]
                                                                         : nullptr;
}

// The position in the row is also the index the settings use, so mCharacters must keep the stored
// order.
bool QVPObjectCharacterSelector::isUnlocked(int32_t index) const {
    return QVPSettingsController::shared()->isCharacterUnlocked(index);
}

// A price of zero does not count as sold for coins, so no price is shown for it.
bool QVPObjectCharacterSelector::isSoldForCoins(int32_t index) const {
    const auto character = characterAt(index);
    return character && character->getPrice() != 0 && character->getPurchaseMethod() == "kInGameCurrency";
}

// The index must lie in the row: it is stored before showCharacter tests it.
void QVPObjectCharacterSelector::setCurrentIndex(int32_t index) {
    mCurrentIndex = index;
    showCharacter(index);
}

void QVPObjectCharacterSelector::showCharacter(int32_t index) {
    if (!characterAt(index)) return;
    showLabels(index);
    // A locked character gets its labels but is not saved, so the saved selection stays as it was.
    if (!isUnlocked(index)) return;
    QVPSettingsController& settings = *QVPSettingsController::shared();
    settings.setSelectedCharacter(index);
    // Read back so that the next followSavedSelection does not take this write for a change made
    // elsewhere.
    mSelectedCharacter = settings.getSelectedCharacter();
}

void QVPObjectCharacterSelector::showLabels(int32_t index) {
    const auto character = characterAt(index);
    if (!character) return;
    if (mPriceLabel) {
        const bool priced = isSoldForCoins(index);
        // This ignores whether the character is already unlocked; showUnlockControls hides the
        // price of an unlocked one on the next update.
        mPriceLabel->setVisible(priced);
        if (priced) mPriceLabel->setString(std::to_string(qvSaturate<int32_t>(character->getPrice())).c_str());
    }
    if (mNameLabel) mNameLabel->setString(character->name().c_str());
}

void QVPObjectCharacterSelector::refreshIcons() {
    for (size_t i = 0; i < mEntries.size(); ++i) {
        const Entry& entry = mEntries[i];
        const auto index = static_cast<int32_t>(i);
        if (isUnlocked(index)) {
            // The selected icon must be set first, as the next line reads its visibility: the
            // regular icon stands in when there is no selected icon. A missing locked icon is
            // replaced by the regular one in the same way below.
            showIf(entry.selected, index == mCurrentIndex);
            showIf(entry.regular, !entry.selected || !entry.selected->isVisible());
            showIf(entry.locked, false);
        } else {
            showIf(entry.selected, false);
            showIf(entry.locked, true);
            showIf(entry.regular, !entry.locked);
        }
    }
}

bool QVPObjectCharacterSelector::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || mEntries.empty() || !isInRunningScene(*this)) return false;
    // Any touch stops the coasting.
    mVelocity = 0;
    // Only a touch accepted here gets the move and end calls. The velocity is already cleared, so
    // a touch outside the area stops the row too.
    return isTouchInControlArea(*this, *mModel, touch);
}

void QVPObjectCharacterSelector::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return;
    // A drag starts inside the control area but goes on when the finger leaves it; a touch that
    // has not become a drag does not scroll from outside.
    if (isTouchInControlArea(*this, *mModel, touch)) {
        mDragging = true;
    } else if (!mDragging) {
        refreshIcons();
        return;
    }
    // A finger move of 60 gives 72: the target moves by all of it, while the velocity kept for the
    // flick is cut to 50.
    const float moved = (touch->getLocation().x - touch->getPreviousLocation().x) * kDragFactor;
    mTargetX += moved;
    mVelocity = std::clamp(moved, -kMostVelocity, kMostVelocity);
    refreshIcons();
}

// A tap moves the selection to the slot under the finger.
void QVPObjectCharacterSelector::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return;
    if (!mDragging) {
        const double spread = mModel->getSpread();
        const double x = convertTouchToNodeSpace(touch).x;
        // Adding half a spread away from zero before truncating rounds to the nearest slot. With a
        // spread of 100, a tap at 70 gives 1.2 and so the next character, one at -70 the previous,
        // and one at 30 gives 0.8 and keeps the current.
        const double slot = x > 0 ? x + spread * 0.5 : x - spread * 0.5;
        // Computed in doubles: a tiny or odd spread gives no index at all.
        const double index = mCurrentIndex + std::trunc(slot / spread);
        if (std::isfinite(index) && index >= 0 && index < static_cast<double>(mEntries.size()))
            setCurrentIndex(static_cast<int32_t>(index));
    }
    mDragging = false;
    refreshIcons();
}

void QVPObjectCharacterSelector::update(float dt) {
    mElapsedTime += dt;
    countDownWebLink();
    // Comes before coast, so that the snap already aims at a newly saved character.
    followSavedSelection();
    // Taken once, before coast lowers the velocity, so that coasting and placing treat this update
    // alike.
    const bool fast = std::abs(mVelocity) > kCoastingVelocity;
    if (!mDragging) coast(fast);
    // The scroll covers a quarter of the way to the target on each update: for a target of 100 it
    // goes from 0 to 25, then to 43.75.
    mScrollX = kScrollFollow * mTargetX + (1 - kScrollFollow) * mScrollX;
    placeEntries(dt, fast);
    showUnlockControls();
    updateSuggestion(dt);
    setPosition(mModel->getPosition(mElapsedTime, mTransitionState));
}

// The selection was changed elsewhere, by an unlock button for instance.
void QVPObjectCharacterSelector::followSavedSelection() {
    const int saved = QVPSettingsController::shared()->getSelectedCharacter();
    if (saved == mSelectedCharacter) return;
    // Stored even when it names no character, so that each change is handled once.
    mSelectedCharacter = saved;
    if (characterAt(saved)) mCurrentIndex = saved;
    refreshIcons();
}

// A flick coasts, slowed at either end of the row; a slow row is pulled
// towards the current character.
void QVPObjectCharacterSelector::coast(bool fast) {
    if (!fast) {
        // The current character is centred at a scroll of minus spread times index, so index 2
        // with spread 100 rests at -200. From -180 the target becomes -186 and the scroll -181.5,
        // which is 7.5 percent of the remaining way per update.
        mTargetX = kSnapKeep * mScrollX - kSnapPull * mModel->getSpread() * static_cast<float>(mCurrentIndex);
        return;
    }
    mVelocity *= kFriction;
    mTargetX += mVelocity;
    // At an end both frictions apply, so a velocity of 50 drops to 32.9 in one update instead of
    // 47.
    if (mCurrentIndex == 0 || static_cast<size_t>(mCurrentIndex) + 1 == mEntries.size()) mVelocity *= kEndFriction;
}

// A moving row makes the character passing the centre the current one.
void QVPObjectCharacterSelector::placeEntries(float dt, bool fast) {
    const float spread = mModel->getSpread();
    const float opacity = mModel->getOpacity(mElapsedTime, mTransitionState);
    // Half a slot in whole units. With strict comparisons below, a positive spread lets at most
    // one character count as centred, and none when two are equally far from the centre.
    const auto half = static_cast<float>(qvSaturate<int32_t>(std::trunc(spread * 0.5f)));
    for (size_t i = 0; i < mEntries.size(); ++i) {
        const CCPoint position(spread * static_cast<float>(i) + mScrollX, 0);
        const Entry& entry = mEntries[i];
        // Hidden icons are moved and updated too, so they are in the right place when refreshIcons
        // shows them.
        for (QVPAnimationObject* icon : {entry.regular, entry.selected, entry.locked}) {
            if (!icon) continue;
            icon->setOpacityFactor(opacity);
            icon->setPosition(position);
            icon->update(dt);
        }
        // A row that is only snapping must not do this: after a tap on a distant character, those
        // passing the centre on the way would take the selection back. While it moves, each
        // unlocked character that passes is saved at once.
        if (-half < position.x && position.x < half && (mDragging || fast)) {
            mCurrentIndex = static_cast<int32_t>(i);
            showCharacter(mCurrentIndex);
            refreshIcons();
        }
    }
}

// Runs on each update, so an unlock made elsewhere is noticed too. The animated button needs both
// calls, as its picture and its touch item are separate nodes.
void QVPObjectCharacterSelector::showUnlockControls() {
    const bool locked = characterAt(mCurrentIndex) && !isUnlocked(mCurrentIndex);
    showIf(mPriceLabel, locked && isSoldForCoins(mCurrentIndex));
    showIf(mUnlockItem, locked);
    showIf(mUnlockObject, locked);
}

void QVPObjectCharacterSelector::updateSuggestion(float dt) {
    // An unlocked suggestion is dropped and replaced in the same call. The used mark is never
    // cleared, so after one press this selector suggests nothing more.
    if (mSuggestionIndex >= 0 && isUnlocked(mSuggestionIndex)) mSuggestionIndex = kNoSuggestion;
    if (mSuggestionIndex == kNoSuggestion) pickSuggestion();
    if (!mSuggestionItem) return;
    mSuggestionItem->setVisible(mSuggestionIndex >= 0);
    if (mSuggestionIndex < 0) return;
    mSuggestionPhase += dt * kSuggestionPulseSpeed;
    // The scale swings between 0.95 and 1.05 of the frame's own, once in about 2.1 units of dt.
    const float pulse = 1 + std::sin(mSuggestionPhase) / kSuggestionPulseDepth;
    mSuggestionItem->setScaleX(mSuggestionScale.x * pulse);
    mSuggestionItem->setScaleY(mSuggestionScale.y * pulse);
}

// A random one of the locked characters sold for coins that the coins pay for.
void QVPObjectCharacterSelector::pickSuggestion() {
    const auto coins = static_cast<double>(QVPScoreStore::getWorldScores("").coins.total);
    std::vector<int32_t> candidates;
    for (size_t i = 0; i < mCharacters.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const QVModelAssetCharacter& character = *mCharacters[i];
        if (character.getPurchaseMethod() == "kInGameCurrency" && !isUnlocked(index) &&
            static_cast<double>(character.getPrice()) <= coins)
            candidates.push_back(index);
    }
    // With no candidates the index stays at none, so the next update tries again and coins earned
    // meanwhile count. The test also keeps the remainder from dividing by zero.
    if (!candidates.empty()) mSuggestionIndex = candidates[static_cast<size_t>(random15()) % candidates.size()];
}

void QVPObjectCharacterSelector::unlockPressed(CCObject*) {
    requestUnlock(mCurrentIndex);
}

void QVPObjectCharacterSelector::suggestionPressed(CCObject*) {
    if (mSuggestionIndex < 0) return;
    mCurrentIndex = mSuggestionIndex;
    // Asked before showCharacter, so that a character unlocked at once is also saved as the
    // selected one. The suggestion counts as used whatever the outcome.
    requestUnlock(mCurrentIndex);
    mSuggestionIndex = kSuggestionUsed;
    showCharacter(mCurrentIndex);
}

void QVPObjectCharacterSelector::requestUnlock(int32_t index) {
    // The qualified name is needed: this method hides the inherited one and would otherwise call
    // itself.
    QVPCharacterUnlocking::requestUnlock(index);
    refreshIcons();
}

void QVPObjectCharacterSelector::unlocked(int32_t) {
    // Taking over the saved selection here keeps the next followSavedSelection from moving the
    // row, which the player may have scrolled on since asking.
    mSelectedCharacter = QVPSettingsController::shared()->getSelectedCharacter();
    play(mUnlockYesSound);
    refreshIcons();
}

void QVPObjectCharacterSelector::refusedForCoins() {
    play(mUnlockNoSound);
    debugLog("not enought coins to unlock");
}

void QVPObjectCharacterSelector::onPurchaseComplete(CCObject* productId) {
    const auto* text = dynamic_cast<CCString*>(productId);
    const char* identifier = text ? text->getCString() : "";
    debugLog("In IAP callback, character selector will check if purchase event is relevant: %s", identifier);
    debugLog("[QVPObjectCharacterSelector] purchase did complete: %s", identifier);
    // Nothing is unlocked here; the selection and icons are read again from the settings. The loop
    // does not stop at a match, as characters may share a store identifier.
    for (const auto& character : mCharacters) {
        if (character->getPurchaseMethod() != "kInAppPurchase" || character->getStoreIdentifier() != identifier)
            continue;
        mSelectedCharacter = QVPSettingsController::shared()->getSelectedCharacter();
        play(mUnlockYesSound);
    }
    refreshIcons();
}

void QVPObjectCharacterSelector::setTransitionState(int32_t state) {
    mTransitionState = state;
    // Only the model's curves start again; the scroll, the velocity and the current character are
    // kept.
    mElapsedTime = 0;
}

void QVPObjectCharacterSelector::play(const std::unique_ptr<QVSound>& sound) {
    if (sound) sound->play(false, false);
}
