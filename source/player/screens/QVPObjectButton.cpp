#include "player/screens/QVPObjectButton.h"

#include "CCArray.h"
#include "CCSprite.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVPInputController.h"
#include "player/QVPInputScreen.h"
#include "player/QVSound.h"
#include "player/screens/QVObjectModelHolder.h"
#include "player/screens/QVPScreen.h"
#include "player/world/QVPWorldUtilities.h"

using namespace cocos2d;

namespace {

constexpr float kSelectedImageSpeed = 0.2f;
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

    void release() const {
        for (CCSprite* image : {normal, selected, disabled})
            if (image) image->release();
    }
};

CCSprite* tinted(CCSprite* sprite, unsigned char grey) {
    if (sprite) sprite->setColor(ccc3(grey, grey, grey));
    return sprite;
}

// An image sprite at the normal speed; it carries one reference for the caller.
CCSprite* imageSprite(const QVModelSpriteContainer& image) {
    return image.getSprite(1.0f, true);
}

// The model's images; a fully transparent area when its image shows nothing.
ButtonImages imagesOf(const QVBaseModelObjectButton& model) {
    const std::shared_ptr<QVModelSpriteContainer> image = model.getSpriteContainer();
    ButtonImages images;
    images.normal = image ? imageSprite(*image) : nullptr;
    if (!images.normal) {
        images.normal = createSolidColorSprite(kInvisibleSize, ccc4(0, 0, 0, 0));
        images.normal->retain();
        return images;
    }
    if (const std::shared_ptr<QVModelSpriteContainer> selected = model.getImageSelected())
        images.selected = selected->getSprite(kSelectedImageSpeed, true);
    if (!images.selected) images.selected = tinted(imageSprite(*image), kSelectedTint);
    images.disabled = tinted(imageSprite(*image), kDisabledTint);
    return images;
}

void playAndForget(const std::shared_ptr<QVModelSound>& sound) {
    if (sound) QVSound::playAndForget(sound, QVSound::kInterfaceGroup);
}

} // namespace

QVPObjectButton* QVPObjectButton::create(const std::shared_ptr<QVBaseModelObjectButton>& model, CCObject*) {
    if (!model) return nullptr;
    auto* button = new QVPObjectButton();
    const ButtonImages images = imagesOf(*model);
    button->initWithNormalSprite(images.normal, images.selected, images.disabled, nullptr, nullptr);
    images.release();
    button->autorelease();
    button->setModel(model);
    button->placeAt(0, 0);
    return button;
}

QVPObjectButton* QVPObjectButton::createWithSprites(CCNode* normal, CCNode* selected, CCNode* disabled) {
    auto* button = new QVPObjectButton();
    button->initWithNormalSprite(normal, selected, disabled, nullptr, nullptr);
    button->autorelease();
    return button;
}

QVPObjectButton::~QVPObjectButton() {
    QVPInputController::unregisterKeyButton(mBoundKey, this);
}

QVPScreen* QVPObjectButton::getScreen() const {
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (auto* screen = dynamic_cast<QVPScreen*>(node)) return screen;
    return nullptr;
}

QVPInputScreen* QVPObjectButton::getInputScreen() const {
    return dynamic_cast<QVPInputScreen*>(getScreen());
}

void QVPObjectButton::pressFromKey() {
    if (isEnabled()) selected();
}

void QVPObjectButton::releaseFromKey() {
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

void QVPObjectButton::setTarget(CCObject* target, SEL_MenuHandler selector) {
    CCMenuItem::setTarget(target, selector);
    mPressCallback = nullptr;
    mReleaseCallback = nullptr;
}

void QVPObjectButton::setModel(std::shared_ptr<QVBaseModelObjectButton> model) {
    QVPInputController::unregisterKeyButton(mBoundKey, this);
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
    placeAt(mElapsedTime, mTransitionState);
    showOpacity(mModel->getOpacity(mElapsedTime, mTransitionState));
}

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
    callInputHandler(mPressCallback, this);
}

void QVPObjectButton::unselected() {
    if (!isEnabled()) return;
    CCMenuItemSprite::unselected();
    callInputHandler(mReleaseCallback, this);
}

void QVPObjectButton::activate() {
    if (isEnabled() && mModel) playAndForget(mModel->getReleaseSound());
    CCMenuItem::activate();
}

void QVPObjectButton::callInputHandler(InputHandler handler, QVPObjectButton* button) {
    if (handler) (QVPInputController::shared()->*handler)(button);
}
