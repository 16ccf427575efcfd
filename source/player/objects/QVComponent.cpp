/*
 * Turns component models into runtime components and holds what the different kinds share: the
 * model, the raw owner pointer, the active flag and the input subscriptions. A component goes
 * through a fixed order: create() constructs it and sets the model, the owner is set afterwards,
 * and from then on updates and state changes arrive. The kinds override setModel() and setOwner(),
 * call the base version first and then build their sounds, animations and subscriptions with the
 * protected helpers.
 */
#include "player/objects/QVComponent.h"

#include "player/QVPInputController.h"
#include "player/QVSound.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVComponentIsoJump.h"
#include "player/objects/QVComponentMotor.h"
#include "player/objects/QVComponentMove.h"
#include "player/objects/QVComponentRotationMapper.h"
#include "player/objects/QVComponentSlide.h"
#include "player/objects/QVControlBinding.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"

#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelComponentRotationMapper.h"
#include "model/objects/QVModelComponentSlide.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSound.h"

#include <utility>
#include <vector>

namespace {

template <class Kind>
QVComponent* make() {
    return new Kind();
}

// The component model classes in the order they are tried, each with the
// kind it makes.
struct KindRow {
    QVTypeId typeId;
    QVComponent* (*make)();
};

const std::vector<KindRow>& kinds() {
    // Built on the first call, so the type ids are not asked for during static initialisation.
    static const std::vector<KindRow> table = {
        {QVModelComponentMotor::staticTypeId(), make<QVComponentMotor>},
        {QVModelComponentIsoJump::staticTypeId(), make<QVComponentIsoJump>},
        {QVModelComponentSlide::staticTypeId(), make<QVComponentSlide>},
        {QVModelComponentMove::staticTypeId(), make<QVComponentMove>},
        {QVModelComponentRotationMapper::staticTypeId(), make<QVComponentRotationMapper>},
        {QVModelComponentHealth::staticTypeId(), make<QVComponentHealth>},
    };
    return table;
}

} // namespace

QVComponent* QVComponent::create(const std::shared_ptr<QVModel>& model) {
    if (!model) return nullptr;
    for (const KindRow& row : kinds()) {
        if (model->typeId() != row.typeId) continue;
        QVComponent* component = row.make();
        // The call is virtual and comes after construction, so the override of the concrete kind
        // runs. No owner is set yet at this point; whatever needs one has to wait for setOwner().
        component->setModel(std::static_pointer_cast<QVModelComponent>(model));
        return component;
    }
    return nullptr;
}

QVComponent::QVComponent() = default;

// The world's controller may already be gone: none is made for this.
QVComponent::~QVComponent() {
    // The flag spares components that never subscribed the lookup; a single call covers however
    // many codes were subscribed.
    if (mSubscribed)
        if (QVPInputController* controller = QVPInputController::existing()) controller->unsubscribe(this);
}

void QVComponent::update(float) {}

void QVComponent::setModel(std::shared_ptr<QVModelComponent> model) { mModel = std::move(model); }

// Overrides read the model as soon as they are called, so setModel() must have run before.
void QVComponent::setOwner(QVPObjectAsset* owner) { mOwner = owner; }

void QVComponent::ownerStateChanged() {}

void QVComponent::reset() {}

void QVComponent::setActive(bool active) { mActive = active; }

bool QVComponent::isActive() const { return mActive; }

void QVComponent::subscribe(int code, cocos2d::SEL_CallFuncN handler) {
    QVPInputController::shared()->subscribe(code, this, handler, 0);
    mSubscribed = true;
}

void QVComponent::subscribeControl(const std::string& event, cocos2d::SEL_CallFuncN begin, cocos2d::SEL_CallFuncN end) {
    const QVControlBinding binding = QVControlBinding::parse(event);
    // A text that yields no subscriptions leaves the loop empty and the subscribed flag as it was.
    for (std::size_t i = 0; i < binding.count; ++i) {
        const QVControlBinding::Subscription& entry = binding.subscriptions[i];
        subscribe(entry.code, entry.handler == QVControlBinding::Handler::kBegin ? begin : end);
    }
}

QVPAnimationObject* QVComponent::makeAnimation(std::shared_ptr<QVModelAnimation> animation, int zOrder) const {
    // The new object is given mOwner, so an override of setOwner() has to call the base version
    // before it makes animations.
    auto* object = new QVPAnimationObject(std::move(animation), mOwner, true);
    object->setZOrder(zOrder);
    object->setVisible(false);
    return object;
}

std::unique_ptr<QVSound> QVComponent::makeSound(std::shared_ptr<QVBaseModelSound> sound) {
    return sound ? std::make_unique<QVSound>(std::move(sound), QVSound::kWorldGroup) : nullptr;
}

bool QVComponent::hasContent(const QVPAnimationObject* animation) {
    // An animation object without child models counts as no content, the same as a null pointer.
    return animation && animation->getChildModelCount() > 0;
}

bool QVComponent::isOwnerEnding() const {
    // Without an owner the answer is false, so callers that go on to use the owner still check it
    // themselves.
    return mOwner && (mOwner->getState() == QVPObject::kStateDying || mOwner->getState() == QVPObject::kStateDestroyed);
}

bool QVComponent::isControlOf(const std::string& event, const cocos2d::CCNode* sender) {
    return QVControlBinding::parse(event).isBoundSender(sender);
}
