/*
 * Builds a screen's nodes from its model, updates them each frame and takes them down again.
 * loadObjects comes first: it fetches the model and, when asked, creates the nodes and fills two
 * lists, one pairing models with nodes and one giving the update order. init then binds the
 * buttons that exist by that time, and update drives the transition and the nodes. The node tree
 * owns the nodes while the lists hold plain pointers, so a single object has to leave through
 * removeUiObject.
 */
#include "player/screens/QVPScreen.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCMenu.h"
#include "CCScene.h"
#include "CCTouchDispatcher.h"
#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/QVPAppDelegate.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenObjectTable.h"

#include <algorithm>
#include <climits>
#include <map>

using namespace cocos2d;

namespace {

bool isButtonModel(const QVModel& model) {
    return model.isKindOf(QVModelObjectButton::staticTypeId());
}

// Minus the depth, so a higher "Z Depth" is asked first; saturated.
int touchPriorityOf(int zDepth) {
    // Negating INT_MIN would overflow an int. Otherwise depth 5 gives -5, which the dispatcher
    // asks before the -2 of depth 2.
    return zDepth == INT_MIN ? INT_MAX : -zDepth;
}


}  // namespace

QVPScreen::QVPScreen() : mUiRoot(CCNode::create()), mSoundController(new QVSoundController(this)) {
    mUiRoot->retain();
}

QVPScreen::~QVPScreen() {
    // Runs while the interface root still holds its children, because the controls are found by
    // walking them. The dispatcher keeps its own reference to a delegate, so releasing the root
    // alone would not end a control.
    removeTouchControls();
    mSoundController->release();
    mStoredAction = nullptr;
    mUpdateList.clear();
    mObjects.clear();
    mUiRoot->release();
}

// Touch controls register themselves; none may outlive the screen there.
// Menus leave the dispatcher when they exit.
void QVPScreen::removeTouchControls() {
    std::vector<CCTouchDelegate*> controls;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(mUiRoot->getChildren(), child) {
        auto* delegate = dynamic_cast<CCTouchDelegate*>(child);
        if (delegate && !dynamic_cast<CCMenu*>(child)) controls.push_back(delegate);
    }
    if (controls.empty()) return;
    if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher()) {
        for (CCTouchDelegate* control : controls) dispatcher->removeDelegate(control);
    }
}

bool QVPScreen::loadObjects(const std::string& screenName, bool createObjects) {
    mScreenModel = getScreenModel(screenName);
    addChild(mUiRoot, kUiRootZOrder);
    if (createObjects) {
        this->createObjects();
    }
    setTransitionState(kIntro);
    return true;
}

bool QVPScreen::init() {
    if (!CCLayer::init()) return false;
    // Binding walks the buttons already under the interface root, which is why the objects have to
    // be built before init.
    bindButtons();
    mSoundController->init();
    if (mScreenModel && mScreenModel->isMuted()) setVisible(false);
    return true;
}

std::shared_ptr<QVModelScreen> QVPScreen::getScreenModel(const std::string& screenName) const {
    // The start screen is built before the loader starts; no other is built while it runs.
    if (isLoading() && screenName != QVPScreenController::kStartScreenKey) {
        debugLog("[QVPScreen] screen model %s refused: the game is still loading", screenName.c_str());
        // The caller gets a fresh model that carries the name, not null, because createObjects
        // walks mScreenModel without a check.
        const auto unstored = QVModelScreen::create();
        unstored->setKey(screenName, true);
        return unstored;
    }
    return findOrCreateScreen(screenName);
}

bool QVPScreen::isLoading() {
    const QVPAppDelegate* delegate = QVPAppDelegate::shared();
    // Without an app delegate the game does not count as loading, and models are looked up as
    // usual.
    return delegate && !delegate->isLoadingFinished();
}

void QVPScreen::createObjects() {
    // Filled in two passes, plain objects first and buttons second, and emptied by a third that
    // registers the nodes. A plain object that already has a node is skipped when the model lists
    // it again.
    std::map<const QVModel*, CCNode*> made;
    std::vector<std::shared_ptr<QVModelObject>> buttons;
    for (const auto& object : mScreenModel->getObjects()) {
        if (object->isHidden() || made.count(object.get())) continue;
        if (isButtonModel(*object)) {
            buttons.push_back(object);
            continue;
        }
        const QVPScreenObjectRow* row = qvScreenObjectRow(*object);
        // make hands over a reference, which is released once the root holds the node. An object
        // without a row, a maker or a node is left out of both lists.
        if (CCNode* node = row && row->make ? row->make(object, *this) : nullptr) {
            mUiRoot->addChild(node, object->getZDepth());
            node->release();
            made[object.get()] = node;
        }
    }
    // Buttons at depths 3, 1 and 3 are created as second, first, third: equal depths keep the
    // model's order.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const auto& a, const auto& b) { return a->getZDepth() < b->getZDepth(); });
    for (const auto& button : buttons) {
        if (CCNode* node = createButton(button)) made[button.get()] = node;
    }
    for (const auto& object : mScreenModel->getObjects()) {
        const auto found = made.find(object.get());
        if (found == made.end()) continue;
        addObject(object, found->second);
        // Erasing the entry registers a model that is listed twice only once; otherwise its node
        // would be updated twice a frame.
        made.erase(found);
    }
    // Lower z orders update first and equal ones keep the model's order. A button counts with the
    // 0 it has inside its menu, not with the menu's depth.
    std::stable_sort(mUpdateList.begin(), mUpdateList.end(),
                     [](const CCNode* a, const CCNode* b) { return a->getZOrder() < b->getZOrder(); });
}

// Each button sits alone in a menu, whose touch priority follows the depth.
CCNode* QVPScreen::createButton(const std::shared_ptr<QVModelObject>& model) {
    const QVPScreenObjectRow* row = qvScreenObjectRow(*model);
    CCNode* node = row && row->make ? row->make(model, *this) : nullptr;
    auto* button = dynamic_cast<CCMenuItem*>(node);
    if (!button) {
        // A node that is no menu item cannot go into a menu, so the reference from make is given
        // back here.
        if (node) node->release();
        return nullptr;
    }
    const int depth = model->getZDepth();
    CCMenu* menu = CCMenu::create(static_cast<const QVBaseModelObjectButton&>(*model).isBlockTouch());
    menu->setAnchorPoint(CCPoint(0, 0));
    menu->setPosition(CCPoint(0, 0));
    menu->setTag(kButtonMenuTag);
    menu->addChild(button, 0);
    menu->setTouchPriority(touchPriorityOf(depth));
    mUiRoot->addChild(menu, depth);
    button->release();
    return button;
}

void QVPScreen::addObject(const std::shared_ptr<QVModel>& model, CCNode* node) {
    mObjects.emplace_back(model, node);
    mUpdateList.push_back(node);
}

CCNode* QVPScreen::getObjectNode(const std::shared_ptr<QVModel>& model) const {
    for (const ObjectEntry& entry : mObjects)
        if (entry.first == model) return entry.second;
    return nullptr;
}

void QVPScreen::removeUiObject(const std::shared_ptr<QVModel>& model) {
    const auto found = std::find_if(mObjects.begin(), mObjects.end(),
                                    [&model](const ObjectEntry& entry) { return entry.first == model; });
    if (found == mObjects.end()) return;
    CCNode* node = found->second;
    mObjects.erase(found);
    const auto listed = std::find(mUpdateList.begin(), mUpdateList.end(), node);
    if (listed != mUpdateList.end()) mUpdateList.erase(listed);
    // A node may remove itself from its own update: it lives until the drain.
    node->retain();
    node->autorelease();
    // For a button the parent is its own menu, which stays under the interface root without an
    // item.
    node->removeFromParent();
}

void QVPScreen::update(float dt) {
    mTransitionTimer += dt;
    advanceTransition();
    if (!mScreenModel) return;
    // Over a retained snapshot: an update may remove objects, which are then skipped.
    const std::vector<CCNode*> nodes = mUpdateList;
    // Besides keeping the nodes alive, this stops a freed address from being reused during the
    // loop, so the search in the live list cannot take a new node for a removed one.
    for (CCNode* node : nodes) node->retain();
    for (CCNode* node : nodes) {
        if (std::find(mUpdateList.begin(), mUpdateList.end(), node) != mUpdateList.end()) node->update(dt);
    }
    for (CCNode* node : nodes) node->release();
}

void QVPScreen::setUiVisible(bool visible) {
    mUiRoot->setVisible(visible);
}

void QVPScreen::hideUiObjects() {
    CCObject* child = nullptr;
    // Hides the children one by one and leaves the root's own flag alone, so setUiVisible(true)
    // does not bring them back.
    CCARRAY_FOREACH(mUiRoot->getChildren(), child) static_cast<CCNode*>(child)->setVisible(false);
}

void QVPScreen::removeFromParent() {
    hideUiObjects();
    retain();
    autorelease();
    CCLayer::removeFromParent();
}

void QVPScreen::onEnter() {
    CCLayer::onEnter();
    showAds();
}
