/*
 * Maps each exact model class to the hooks that build its node and drive it. A screen looks up a
 * row through qvScreenObjectRow, calls make once to get a node, and later hands that node back to
 * the same row's state and restart hooks. The hooks cast the model and node without a check, so
 * the pairing of class and hooks in the table is what keeps those casts valid. The table is built
 * on first use and stays constant afterwards.
 */
#include "player/screens/QVPScreenObjectTable.h"

#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectEventObserver.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "model/objects/QVModelObjectMeter.h"
#include "model/objects/QVModelObjectRWLabel.h"
#include "model/objects/QVModelObjectSwipeControl.h"
#include "model/objects/QVModelObjectUnlocker.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectImage.h"
#include "player/screens/QVPObjectLoadingBar.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPObjectMeter.h"
#include "player/screens/QVPObjectRWText.h"
#include "player/screens/QVPObjectSwipeControl.h"
#include "player/screens/QVPObjectText.h"
#include "player/screens/QVPScreen.h"
#include "player/world/QVPObjectEventObserver.h"

#include <map>

using namespace cocos2d;

namespace {

// A node made autoreleased, with the one reference the screen takes over.
CCNode* held(CCNode* node) {
    // create() returns an autoreleased node, which would go with the next pool drain if nothing
    // retained it. A null node passes through, so a failed creation reaches the caller as null.
    if (node) node->retain();
    return node;
}

// Texts and typewriter texts follow the screen alike.
template <class Text, class Model>
CCNode* makeText(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    Text* text = Text::create(std::static_pointer_cast<Model>(model));
    // An update of zero seconds brings the text up to date without moving its time forward.
    if (text) text->update(0);
    return held(text);
}

// The node must be one that makeText made with the same Text type, because the cast is not
// checked.
template <class Text>
void setTextState(CCNode* node, int state) {
    auto* text = static_cast<Text*>(node);
    text->setTransitionState(state);
    text->update(0);
}

template <class Text>
void restartText(CCNode* node) { static_cast<Text*>(node)->restart(); }

CCNode* makeImage(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    return held(QVPObjectImage::create(std::static_pointer_cast<QVModelObjectImage>(model), 1.0f, true));
}

void setImageState(CCNode* node, int state) { static_cast<QVPObjectImage*>(node)->setTransitionState(state); }

// The zero update applies the rewound state at once instead of waiting for the next frame.
void restartImage(CCNode* node) {
    auto* image = static_cast<QVPObjectImage*>(node);
    image->restart();
    image->update(0);
}

CCNode* makeLoadingBar(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    return held(QVPObjectLoadingBar::create(std::static_pointer_cast<QVModelObjectLoadingBar>(model)));
}

CCNode* makeJoystick(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    return held(QVPObjectButtonJoystick::create(std::static_pointer_cast<QVModelObjectManipulator>(model)));
}

// The one tilt control takes the model; nothing is shown.
CCNode* giveTiltModel(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    // There is a single shared control, so a second tilt model takes the place of the first.
    // QVPScreenUi::init sets the model to null before it loads its own objects.
    QVPObjectAccelerometer::shared()->setModel(std::static_pointer_cast<QVModelObjectAccelerometer>(model));
    return nullptr;
}

CCNode* makeSwipeControl(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    return held(QVPObjectSwipeControl::create(std::static_pointer_cast<QVModelObjectSwipeControl>(model)));
}

CCNode* makeMeter(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    return held(QVPObjectMeter::create(std::static_pointer_cast<QVModelObjectMeter>(model)));
}

// Models of classes derived from the plain button arrive here too, through the fallback in
// qvScreenObjectRow, so nothing here may depend on the exact class.
CCNode* makeButton(const std::shared_ptr<QVModel>& model, QVPScreen& screen) {
    QVPObjectButton* button = QVPObjectButton::create(std::static_pointer_cast<QVBaseModelObjectButton>(model), &screen);
    if (button) button->retain();
    return button;
}

// Reaching the screen unlocks; nothing is shown.
CCNode* unlock(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    // Runs each time make is called for the model. The null result means there is no node to hold
    // or to drive later.
    const auto& unlocker = static_cast<const QVModelObjectUnlocker&>(*model);
    unlocker.unlockCharacter();
    unlocker.unlockLevel();
    return nullptr;
}

CCNode* makeEventObserver(const std::shared_ptr<QVModel>& model, QVPScreen&) {
    return held(QVPObjectEventObserver::create(std::static_pointer_cast<QVModelObjectEventObserver>(model)));
}

using Rows = std::map<QVTypeId, QVPScreenObjectRow>;

// The key comes from Model, but the hooks take a plain QVModel, so the compiler cannot tell when a
// row names one class and its hooks cast to another. Hooks left out stay null, and QVPScreen skips
// them.
template <class Model>
Rows::value_type row(decltype(QVPScreenObjectRow::make) make,
                     decltype(QVPScreenObjectRow::setTransitionState) setTransitionState = nullptr,
                     decltype(QVPScreenObjectRow::restart) restart = nullptr) {
    return {Model::staticTypeId(), {make, setTransitionState, restart}};
}

// One row per exact model class.
const Rows& rows() {
    // A local static is built at the first call, so the type ids are not needed during static
    // initialisation. It is never changed later, which keeps pointers to its rows valid.
    static const Rows table = {
        row<QVModelObjectLabel>(makeText<QVPObjectText, QVModelObjectLabel>, setTextState<QVPObjectText>, restartText<QVPObjectText>),
        row<QVModelObjectRWLabel>(makeText<QVPObjectRWText, QVModelObjectRWLabel>, setTextState<QVPObjectRWText>, restartText<QVPObjectRWText>),
        row<QVModelObjectImage>(makeImage, setImageState, restartImage),
        row<QVModelObjectLoadingBar>(makeLoadingBar),
        row<QVModelObjectManipulator>(makeJoystick),
        row<QVModelObjectAccelerometer>(giveTiltModel),
        row<QVModelObjectSwipeControl>(makeSwipeControl),
        row<QVModelObjectMeter>(makeMeter),
        row<QVModelObjectButton>(makeButton),
        row<QVModelObjectUnlocker>(unlock),
        row<QVModelObjectEventObserver>(makeEventObserver),
    };
    return table;
}

// Points into the static table, so callers may keep the result but do not own it.
const QVPScreenObjectRow* find(QVTypeId type) {
    const auto found = rows().find(type);
    return found == rows().end() ? nullptr : &found->second;
}

}  // namespace

// The exact class wins. A class derived from QVModelObjectButton with no row finds nothing at
// first, then passes isKindOf and gets the button row; a class derived from QVModelObjectImage
// with no row gets null, since only buttons have this fallback.
const QVPScreenObjectRow* qvScreenObjectRow(const QVModel& model) {
    if (const QVPScreenObjectRow* own = find(model.typeId())) return own;
    return model.isKindOf(QVModelObjectButton::staticTypeId()) ? find(QVModelObjectButton::staticTypeId()) : nullptr;
}
