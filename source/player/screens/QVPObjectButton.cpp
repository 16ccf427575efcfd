/*
 * Builds a menu button from its model and turns touches, bound keys and the model's touch
 * emulation into the same selected, unselected and activate calls. create picks the class for the
 * model, fills the images, sets the target and only then hands over the model, because setModel
 * may be overridden and build on the images. From then on update advances one clock that drives
 * placement, opacity, autohide and touch emulation. A press ends either in the input controller's
 * handlers or in a menu target's selector, and setting one of them clears the other.
 */
#include "player/screens/QVPObjectButton.h"

#include "CCArray.h"
#include "CCFadeTo.h"
#include "CCSprite.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/objects/QVModelObjectButtonPurchase.h"
#include "model/objects/QVModelObjectButtonRWText.h"
#include "model/objects/QVModelObjectButtonRestorePurchases.h"
#include "model/objects/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/QVModelObjectButtonSwitch.h"
#include "model/objects/QVModelObjectButtonUrl.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "player/QVPInputController.h"
#include "player/objects/QVComponentHealth.h"
#include "player/QVPInputScreen.h"
#include "player/QVPScoreStore.h"
#include "player/QVSound.h"
#include "player/screens/QVObjectModelHolder.h"
#include "player/screens/QVPObjectButtonLock.h"
#include "player/screens/QVPObjectButtonFacebook.h"
#include "player/screens/QVPObjectButtonPowerup.h"
#include "player/screens/QVPObjectButtonPurchase.h"
#include "player/screens/QVPObjectButtonRWText.h"
#include "player/screens/QVPObjectButtonRestorePurchases.h"
#include "player/screens/QVPObjectButtonRevokeConsent.h"
#include "player/screens/QVPObjectButtonSwitch.h"
#include "player/screens/QVPObjectButtonUnlockCharacter.h"
#include "player/screens/QVPObjectButtonUrl.h"
#include "player/screens/QVPScreen.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPWorldUtilities.h"

#include <limits>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kSelectedImageSpeed = 0.2f;
constexpr float kAutohideFadeSeconds = 2.0f;
constexpr unsigned char kSelectedTint = 128;
constexpr unsigned char kDisabledTint = 60;
// The pressable area of a button without an image.
const CCSize kInvisibleSize(100, 100);

// The three images of a button, each with one reference that the button
// lets go of once it holds them.
struct ButtonImages {
    CCSprite* normal = nullptr;
    CCSprite* selected = nullptr;
    CCSprite* disabled = nullptr;

    // Run this only after the images were handed to the item, which takes its own reference by
    // adding each one as a child.
    void release() const {
        for (CCSprite* image : {normal, selected, disabled})
            if (image) image->release();
    }
};

// The colour multiplies the texture, so 128 shows the image at about half its brightness and 60 at
// about a quarter. A null sprite passes through, so the result needs the same null test as the
// argument.
CCSprite* tinted(CCSprite* sprite, unsigned char grey) {
    if (sprite) sprite->setColor(ccc3(grey, grey, grey));
    return sprite;
}

// An image sprite at the normal speed; it carries one reference for the caller.
CCSprite* imageSprite(const QVModelSpriteContainer& image) {
    return image.getSprite(1.0f, true);
}

// The model's "Health Change" heals the first character's health (a
// negative change hurts); true when that leaves it at 0.
bool changeFirstCharacterHealth(const QVBaseModelObjectButton& model) {
    const auto change = qvSaturate<int32_t>(model.getHealthChange());
    CCArray* characters = QVPInputController::shared()->getCharacters();
    // False also covers the cases where nothing was changed, so activate goes on with the coins
    // and the selector.
    if (change == 0 || characters->count() == 0) return false;
    auto* character = dynamic_cast<QVPObject*>(characters->objectAtIndex(0));
    QVComponentHealth* health = character ? character->getHealthComponent() : nullptr;
    if (!health) return false;
    // applyDamage counts damage as positive, so the sign is turned: a change of 25 passes -25 and
    // heals, a change of -25 passes 25 and hurts. The smallest int32 has no positive counterpart,
    // so the largest value stands in for it instead of an overflowing negation.
    health->applyDamage(change == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -change, 0);
    return health->health == 0;
}

} // namespace

// Replaces all three images at once, so it can run again whenever the look changes, as the lock
// button does when its lock opens or closes.
void QVPObjectButton::showImages(const std::shared_ptr<QVModelSpriteContainer>& image,
                                 const std::shared_ptr<QVModelSpriteContainer>& imageSelected) {
    ButtonImages images;
    images.normal = image ? imageSprite(*image) : nullptr;
    if (imageSelected) images.selected = imageSelected->getSprite(kSelectedImageSpeed, true);
    if (images.normal) {
        // Each state needs a sprite of its own, because a node can have only one parent and the
        // tint must not reach the normal image.
        if (!images.selected) images.selected = tinted(imageSprite(*image), kSelectedTint);
        images.disabled = tinted(imageSprite(*image), kDisabledTint);
    } else {
        images.normal = createSolidColorSprite(kInvisibleSize, ccc4(0, 0, 0, 0));
        // This extra reference puts the transparent sprite on the same footing as those from
        // imageSprite, so that release below is balanced for it too.
        images.normal->retain();
    }
    setNormalImage(images.normal);
    setSelectedImage(images.selected);
    setDisabledImage(images.disabled);
    images.release();
}

void QVPObjectButton::playAndForget(const std::shared_ptr<QVModelSound>& sound) {
    if (sound) QVSound::playAndForget(sound, QVSound::kInterfaceGroup);
}

namespace {

// How a model class is made: its kind, whether the kind makes its own
// images, and the screen action it runs on the given target.
struct ButtonKind {
    QVTypeId type;
    QVPObjectButton* (*make)();
    bool ownImages;
    SEL_MenuHandler screenAction;
};

// Gives the creators, whose return types differ, one common signature for the table. The images
// are null here because create or the class itself fills them in later.
template <class Kind> QVPObjectButton* makeKind() {
    return Kind::create(nullptr, nullptr, nullptr);
}

// The plain class uses createWithSprites, since its own create is the factory that takes a model.
template <> QVPObjectButton* makeKind<QVPObjectButton>() {
    return QVPObjectButton::createWithSprites(nullptr, nullptr, nullptr);
}

// The kinds by exact model class, in the order they are tested.
const std::vector<ButtonKind>& buttonKinds() {
    static const std::vector<ButtonKind> kinds = {
        {QVModelObjectButtonCharacterUnlock::staticTypeId(), makeKind<QVPObjectButtonUnlockCharacter>, true, nullptr},
        {QVModelObjectLockButton::staticTypeId(), makeKind<QVPObjectButtonLock>, true, nullptr},
        {QVModelObjectButtonPowerup::staticTypeId(), makeKind<QVPObjectButtonPowerup>, false,
         menu_selector(QVPScreen::powerupButtonPressed)},
        {QVModelObjectButtonPurchase::staticTypeId(), makeKind<QVPObjectButtonPurchase>, false,
         menu_selector(QVPScreen::purchaseButtonPressed)},
        {QVModelObjectButtonRevokeConsent::staticTypeId(), makeKind<QVPObjectButtonRevokeConsent>, false, nullptr},
        {QVModelObjectButtonUrl::staticTypeId(), makeKind<QVPObjectButtonUrl>, false, nullptr},
        {QVModelObjectButtonFacebook::staticTypeId(), makeKind<QVPObjectButtonFacebook>, false, nullptr},
        {QVModelObjectButtonSwitch::staticTypeId(), makeKind<QVPObjectButtonSwitch>, false, nullptr},
        {QVModelObjectButtonRWText::staticTypeId(), makeKind<QVPObjectButtonRWText>, false, nullptr},
        {QVModelObjectButtonRestorePurchases::staticTypeId(), makeKind<QVPObjectButtonRestorePurchases>, false,
         nullptr},
    };
    return kinds;
}

// Types are compared for equality, so a model class derived from a listed one gets the plain
// button unless it has its own entry. A new kind therefore needs a line in the table.
const ButtonKind& kindOf(const QVModel& model) {
    static const ButtonKind plain{QVTypeId(), makeKind<QVPObjectButton>, false, nullptr};
    for (const ButtonKind& kind : buttonKinds())
        if (kind.type == model.typeId()) return kind;
    return plain;
}

// Keeps the button alive while a press it started runs: the press may close
// the overlay that holds it.
class PressGuard {
public:
    explicit PressGuard(CCObject* button) : mButton(button) { mButton->retain(); }
    ~PressGuard() { mButton->release(); }
    PressGuard(const PressGuard&) = delete;
    PressGuard& operator=(const PressGuard&) = delete;

private:
    CCObject* mButton;
};

} // namespace

QVPObjectButton* QVPObjectButton::create(const std::shared_ptr<QVBaseModelObjectButton>& model, CCObject* target) {
    if (!model) return nullptr;
    // The appearance is counted before the interval is tested, so a creation that returns null has
    // still been counted.
    model->countAppearance();
    if (!model->isIntervalDue()) return nullptr;
    const ButtonKind& kind = kindOf(*model);
    QVPObjectButton* button = kind.make();
    // Without an image a button shows nothing when selected either.
    const std::shared_ptr<QVModelSpriteContainer> image = model->getSpriteContainer();
    if (!kind.ownImages) button->showImages(image, image ? model->getImageSelected() : nullptr);
    if (kind.screenAction) button->setTarget(target, kind.screenAction);
    // The images must be in place by now: the powerup button's setModel positions its labels by
    // the content size that the normal image gives. The lock button draws its images inside
    // setModel instead, since they depend on its flag.
    button->setModel(model);
    // Placement at time 0 spares the button a first frame at the origin before update has run.
    button->placeAt(0, 0);
    button->setAutohideDelay(model->getAutohide());
    return button;
}

QVPObjectButton* QVPObjectButton::createWithSprites(CCNode* normal, CCNode* selected, CCNode* disabled) {
    return createKind<QVPObjectButton>(normal, selected, disabled);
}

QVPObjectButton::~QVPObjectButton() {
    // The registration names this button, so it has to end before the button does.
    QVPInputController::unregisterKeyButton(mBoundKey, this);
}

QVPScreen* QVPObjectButton::getScreen() const {
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (auto* screen = dynamic_cast<QVPScreen*>(node)) return screen;
    return nullptr;
}

// Only the nearest screen is considered: when it is not an input screen the result is null, even
// if one lies further up.
QVPInputScreen* QVPObjectButton::getInputScreen() const {
    return dynamic_cast<QVPInputScreen*>(getScreen());
}

void QVPObjectButton::pressFromKey() {
    const PressGuard guard(this);
    if (isEnabled()) selected();
}

void QVPObjectButton::releaseFromKey() {
    // unselected may run a controller handler that removes the button from its screen, yet
    // activate still needs it on the next line.
    const PressGuard guard(this);
    if (!isEnabled()) return;
    unselected();
    activate();
}

void QVPObjectButton::bindToInputController(InputHandler press, InputHandler release) {
    // No controller is kept: the one current at press time gets the call.
    CCMenuItem::setTarget(nullptr, nullptr);
    mPressCallback = press;
    mReleaseCallback = release;
}

// Clearing the handlers keeps one press from both reaching the input controller and running the
// selector.
void QVPObjectButton::setTarget(CCObject* target, SEL_MenuHandler selector) {
    CCMenuItem::setTarget(target, selector);
    mPressCallback = nullptr;
    mReleaseCallback = nullptr;
}

void QVPObjectButton::setModel(std::shared_ptr<QVBaseModelObjectButton> model) {
    // The old key is released while mBoundKey still names it, before the new model overwrites it.
    QVPInputController::unregisterKeyButton(mBoundKey, this);
    // With a null model the function returns early, and this zero keeps the old key from being
    // released a second time later.
    mBoundKey = 0;
    mModel = std::move(model);
    setUserObject(mModel ? QVObjectModelHolder::create(mModel) : nullptr);
    if (!mModel) return;
    mBoundKey = mModel->getKeyboardKey();
    QVPInputController::registerKeyButton(mBoundKey, this);
}

void QVPObjectButton::update(float dt) {
    if (!mModel) return;
    mElapsedTime += dt;
    // The delay is measured on the clock that resetTimer sets back, so a restarted intro also
    // restarts the wait. With a delay of 3, the fade begins at the first update that brings the
    // time to 3 or more. mFadedOut is not cleared again, so a button fades out once.
    if (mAutohideDelay > 0 && isVisible() && !mFadedOut && mElapsedTime >= mAutohideDelay) fadeOut();
    placeAt(mElapsedTime, mTransitionState);
    // Once the fade has begun the model's opacity is left out, as it would undo the fade's
    // progress on each update.
    if (!mFadedOut) showOpacity(mModel->getOpacity(mElapsedTime, mTransitionState));
    emulateTouch();
}

void QVPObjectButton::fadeOut() {
    CCObject* child = nullptr;
    // The fade goes to every child, including a powerup button's labels, whereas showOpacity
    // reaches only sprites.
    CCARRAY_FOREACH(getChildren(), child) {
        static_cast<CCNode*>(child)->runAction(CCFadeOut::create(kAutohideFadeSeconds));
    }
    mFadedOut = true;
}

// The model's touch emulation presses the button when it rises to 0.5 and
// releases it when it falls below.
void QVPObjectButton::emulateTouch() {
    const bool emulated = mModel->isTouchEmulated(mElapsedTime, mTransitionState);
    // The new state is stored before the enabled test, so a change that happens while the button
    // is disabled is dropped and not made up for later. Values of 0.4, 0.6, 0.7 and 0.3 on
    // successive updates give a press at 0.6, nothing at 0.7 and a release at 0.3.
    const bool wasPressed = std::exchange(mTouchEmulationPressed, emulated);
    if (emulated == wasPressed || !isEnabled()) return;
    const PressGuard guard(this);
    if (emulated) {
        selected();
    } else {
        unselected();
        activate();
    }
}

// Needs a model: create calls this after setModel, and update after its null test.
void QVPObjectButton::placeAt(float time, int32_t state) {
    const QVBaseModelObjectButton& model = *mModel;
    const CCPoint scale = model.getScale(time, state);
    setRotation(model.getRotation(time, state));
    setScaleX(scale.x);
    setScaleY(scale.y);
    setPosition(model.isStickToEdge() ? model.getPositionStuckToEdge(model.getEdgesToStick(), time, state)
                                      : model.getPosition(time, state));
}

// Every image sprite gets the opacity, clamped to [0, 1]; NaN shows nothing.
void QVPObjectButton::showOpacity(float opacity) {
    // The scaled value is bounded by the saturating conversion, so an opacity of 1.2 gives 306 and
    // becomes 255.
    const auto alpha = qvSaturate<unsigned char>(static_cast<double>(opacity) * 255.0);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child) {
        if (auto* sprite = dynamic_cast<CCSprite*>(child)) sprite->setOpacity(alpha);
    }
}

void QVPObjectButton::selected() {
    if (!isEnabled()) return;
    CCMenuItemSprite::selected();
    if (mModel) playAndForget(mModel->getClickSound());
    // The handler runs last, so no member is touched after a call that may remove the button.
    callInputHandler(mPressCallback, this);
}

void QVPObjectButton::unselected() {
    if (!isEnabled()) return;
    CCMenuItemSprite::unselected();
    callInputHandler(mReleaseCallback, this);
}

void QVPObjectButton::activate() {
    if (mModel) {
        if (isEnabled()) playAndForget(mModel->getReleaseSound());
        // A button shown only every few times waits for its next due creation.
        if (mModel->getInterval() != 0) {
            mModel->markPressed();
            setVisible(false);
        }
        // Health comes before coins, so a press that takes the last health neither changes the
        // coins nor runs the selector.
        if (mModel->isActiveEffects()) {
            // A press that leaves the first character without health ends here.
            if (changeFirstCharacterHealth(*mModel)) return;
            applyEffects();
        }
    }
    // Runs the target's selector. A button bound to the input controller has none, and its release
    // was already reported by unselected.
    CCMenuItem::activate();
}

// The coins of the model's "Coin Change" go to the current world; a
// negative change takes them away.
void QVPObjectButton::applyEffects() const {
    const auto coins = qvSaturate<int32_t>(mModel->getCoinChange());
    // A change that converts to 0, such as 0.4, leaves the scores untouched.
    if (coins != 0) QVPScoreStore::getCurrentWorldScores().coins.add(coins);
}

void QVPObjectButton::callInputHandler(InputHandler handler, QVPObjectButton* button) {
    // The handler is null for buttons that run a selector, so their presses are not reported here.
    if (handler) (QVPInputController::shared()->*handler)(button);
}
