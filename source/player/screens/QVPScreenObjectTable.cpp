#include "player/screens/QVPScreenObjectTable.h"

#include "CCLabelBMFont.h"
#include "CCNodeRGBA.h"
#include "CCSprite.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectUnlocker.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPScreen.h"

#include <map>

using namespace cocos2d;

namespace {

// The object's placement at time 0 of its first state.
void place(CCNode* node, const QVModelObject& object) {
    const CCPoint scale = object.getScale(0, 0);
    node->setPosition(object.getPosition(0, 0));
    node->setRotation(object.getRotation(0, 0));
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    if (auto* tinted = dynamic_cast<CCNodeRGBA*>(node)) {
        // Saturated: a package's NaN opacity draws nothing instead of an undefined value.
        tinted->setOpacity(qvSaturate<unsigned char>(static_cast<double>(object.getOpacity(0, 0)) * 255.0));
    }
}

CCNode* placed(CCNode* node, const QVModelObject& object) {
    if (node) place(node, object);
    return node;
}

CCNode* makeLabel(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    const auto& label = static_cast<const QVModelObjectLabel&>(*model);
    return placed(label.createLabel(), label);
}

CCNode* makeImage(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    const auto& image = static_cast<const QVModelObjectImage&>(*model);
    const auto sprite = image.getSpriteContainer();
    return sprite ? placed(sprite->getSprite(1.0f, true), image) : nullptr;
}

CCNode* makeButton(const std::shared_ptr<QVModel>& model, QVPScreen& screen) {
    QVPObjectButton* button = QVPObjectButton::create(std::static_pointer_cast<QVBaseModelObjectButton>(model), &screen);
    if (button) button->retain();
    return button;
}

// Reaching the screen unlocks; nothing is shown.
CCNode* unlock(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    const auto& unlocker = static_cast<const QVModelObjectUnlocker&>(*model);
    unlocker.unlockCharacter();
    unlocker.unlockLevel();
    return nullptr;
}

using Rows = std::map<QVTypeId, QVPScreenObjectRow>;

template <class Model>
Rows::value_type row(decltype(QVPScreenObjectRow::make) make,
                     decltype(QVPScreenObjectRow::setTransitionState) setTransitionState = nullptr,
                     decltype(QVPScreenObjectRow::restart) restart = nullptr) {
    return {Model::staticTypeId(), {make, setTransitionState, restart}};
}

// One row per exact model class.
const Rows& rows() {
    static const Rows table = {
        row<QVModelObjectLabel>(makeLabel),
        row<QVModelObjectImage>(makeImage),
        row<QVModelObjectButton>(makeButton),
        row<QVModelObjectUnlocker>(unlock),
    };
    return table;
}

const QVPScreenObjectRow* find(QVTypeId type) {
    const auto found = rows().find(type);
    return found == rows().end() ? nullptr : &found->second;
}

}  // namespace

const QVPScreenObjectRow* qvScreenObjectRow(const QVModel& model) {
    if (const QVPScreenObjectRow* own = find(model.typeId())) return own;
    return model.isKindOf(QVModelObjectButton::staticTypeId()) ? find(QVModelObjectButton::staticTypeId()) : nullptr;
}
