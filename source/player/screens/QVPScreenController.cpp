#include "player/screens/QVPScreenController.h"

#include "CCScene.h"
#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelRedirect.h"
#include "model/store/QVModelController.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPScreenUi.h"

#include <charconv>
#include <cstdint>

class QVModelLevelSection;
class QVModelScreenScene;

namespace {

const char* const kWorldType = "kWorld";
const char* const kUiScreenType = "kUIScreen";

bool isWorldNode(const QVModel::Pointer& node) {
    return castModel<QVNodeScene>(node) != nullptr;
}

bool isUiNode(const QVModel::Pointer& node) {
    return castModelKindOf<QVNodeUI>(node) != nullptr;
}

bool isRedirectNode(const QVModel::Pointer& node) {
    return castModel<QVNodeRedirect>(node) != nullptr;
}

// The "Key" of the node's screen model; empty without one.
std::string screenKeyOf(const QVModel::Pointer& node) {
    const auto base = castModelKindOf<QVNode>(node);
    const auto screen = base ? base->getScreen() : nullptr;
    return screen ? screen->getKey() : std::string();
}

// The node that the named port of the node leads to through its first link.
QVModel::Pointer nextNode(const QVModel::Pointer& node, const std::string& portName) {
    const QVBaseAttribute* port = node ? node->attribute(portName) : nullptr;
    const QVBaseAttribute* peer = port ? port->getConnectedAttribute() : nullptr;
    return peer && peer->owner() ? peer->owner()->sharedFromThis() : nullptr;
}

// The stored model whose id the text is, as a whole unsigned decimal.
QVModel::Pointer modelById(const std::string& text) {
    uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || last != end) {
        return nullptr;
    }
    return QVModelController::shared().getModel(id);
}

// Where a redirect node sends a walk: whether its "Type" is the walk's, and
// the target when its "Target" names a node of the kind the walk needs. A
// target is never followed further, so redirects cannot chain.
struct RedirectStep {
    bool typeMatches = false;
    QVModel::Pointer target;
};

RedirectStep followRedirect(const QVModel::Pointer& node, const char* type,
                            bool (*isNeededKind)(const QVModel::Pointer&)) {
    const auto base = castModelKindOf<QVNode>(node);
    const auto redirect = base ? castModel<QVModelRedirect>(base->getScreen()) : nullptr;
    RedirectStep step;
    step.typeMatches = redirect && redirect->getType() == type;
    if (step.typeMatches) {
        QVModel::Pointer target = modelById(redirect->getTarget());
        if (isNeededKind(target)) {
            step.target = std::move(target);
        }
    }
    return step;
}

QVModel::Pointer worldNodeWithKey(const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    for (const auto& node : QVModelController::shared().getModels<QVNodeScene>()) {
        if (screenKeyOf(node) == key) {
            return node;
        }
    }
    return nullptr;
}

QVModel::Pointer uiNodeWithKey(const std::string& key) {
    for (const auto& node : QVModelController::shared().getModelsKindOf<QVNodeUI>()) {
        if (screenKeyOf(node) == key) {
            return node;
        }
    }
    return nullptr;
}

// Score mode 1 keeps the scores of the world being left and the global ones
// as their snapshots; any other mode takes the global ones back to theirs.
void runScoreStep(int scoreMode) {
    if (scoreMode == 1) {
        QVPScoreStore::getCurrentWorldScores().takeSnapshot();
        QVPScoreStore::getWorldScores("").takeSnapshot();
    } else {
        QVPScoreStore::getWorldScores("").restoreSnapshot();
    }
}

// The section's world: its first parent of exactly the world-scene class.
QVModel::Pointer worldOf(const QVModel& section) {
    for (const QVModel::Pointer& parent : section.parents()) {
        if (parent->typeId() == qvTypeIdOf<QVModelScreenScene>()) {
            return parent;
        }
    }
    return nullptr;
}

}  // namespace

QVPScreenController& QVPScreenController::shared() {
    static QVPScreenController controller;
    return controller;
}

QVPScreenController::QVPScreenController() : mUiList{kStartScreenKey} {}

void QVPScreenController::reset() {
    dropCachedScene();
    mCurrentWorldName.clear();
    mUiList = {kStartScreenKey};
    mCurrentUiEntry = 0;
    mDestinationSectionId = 0;
}

cocos2d::CCScene* QVPScreenController::getCurrentScene() {
    if (mCachedScene) {
        return mCachedScene;
    }
    if (mCurrentWorldName.empty() && hasCurrentUiEntry()) {
        mCachedScene = QVPScreenUi::scene(mUiList[mCurrentUiEntry] == kStartScreenKey);
        if (mCachedScene) {
            mCachedScene->retain();
        }
    }
    if (QVPScreenUi* screen = getUiScreen()) {
        screen->update(0);
    }
    return mCachedScene;
}

QVPScreen* QVPScreenController::getWorldScreen() const {
    return nullptr;
}

QVPScreenUi* QVPScreenController::getUiScreen() const {
    if (!mCachedScene || !mCurrentWorldName.empty() || !hasCurrentUiEntry()) {
        return nullptr;
    }
    return dynamic_cast<QVPScreenUi*>(mCachedScene->getChildByTag(0));
}

std::string QVPScreenController::getCurrentUiScreenName() const {
    return hasCurrentUiEntry() ? mUiList[mCurrentUiEntry] : std::string();
}

bool QVPScreenController::followPort(const std::string& portName, bool fromUiNode, int scoreMode) {
    const std::string previousWorld = mCurrentWorldName;
    QVModel::Pointer world = nextNode(fromUiNode ? currentUiNode() : currentWorldNode(), portName);
    const bool redirect = isRedirectNode(world);
    if (!redirect && !isWorldNode(world)) {
        return false;
    }
    runScoreStep(scoreMode);
    if (redirect) {
        debugLog("[Screen Controller] Found redirect node for UI Screen to World");
        world = followRedirect(world, kWorldType, isWorldNode).target;
        if (!world) {
            return false;
        }
    }
    mCurrentWorldName = screenKeyOf(world);
    clearUiList();
    QVModel::Pointer ui = nextNode(world, "UI");
    if (isRedirectNode(ui)) {
        debugLog("[Screen Controller] Found redirect node for World loading UI Screen");
        const RedirectStep step = followRedirect(ui, kUiScreenType, isUiNode);
        if (!step.typeMatches) {
            mCurrentWorldName = previousWorld;
            return false;
        }
        if (!step.target) {
            return false;
        }
        ui = step.target;
    }
    if (ui) {
        appendUiEntry(screenKeyOf(ui));
    }
    dropCachedScene();
    return true;
}

bool QVPScreenController::openUiScreen(const std::string& portName, bool fromWorldNode) {
    QVModel::Pointer next = nextNode(fromWorldNode ? currentWorldNode() : currentUiNode(), portName);
    if (isRedirectNode(next)) {
        debugLog("[Screen Controller] Found redirect node for UI Screen to UI Screen");
        next = followRedirect(next, kUiScreenType, isUiNode).target;
        if (!next) {
            return false;
        }
    } else if (!castModel<QVNodeUI>(next)) {
        return false;
    }
    if (hasCurrentUiEntry()) {
        if (mUiList[mCurrentUiEntry] == kStartScreenKey) {
            mUiList.clear();
        } else {
            mUiList.resize(mCurrentUiEntry + 1);
        }
    }
    appendUiEntry(screenKeyOf(next));
    if (mCurrentWorldName.empty()) {
        dropCachedScene();
    }
    return true;
}

void QVPScreenController::resetToScene(const std::string& worldName) {
    mCurrentWorldName = worldName;
    clearUiList();
    if (const QVModel::Pointer ui = nextNode(currentWorldNode(), "UI")) {
        appendUiEntry(screenKeyOf(ui));
    }
    dropCachedScene();
}

QVModel::Pointer QVPScreenController::currentWorldNode() const {
    return worldNodeWithKey(mCurrentWorldName);
}

QVModel::Pointer QVPScreenController::currentUiNode() const {
    return hasCurrentUiEntry() ? uiNodeWithKey(mUiList[mCurrentUiEntry]) : nullptr;
}

void QVPScreenController::clearUiList() {
    mUiList.clear();
    mCurrentUiEntry = 0;
}

void QVPScreenController::appendUiEntry(const std::string& name) {
    mUiList.push_back(name);
    mCurrentUiEntry = mUiList.size() - 1;
}

void QVPScreenController::dropCachedScene() {
    if (mCachedScene) {
        mCachedScene->release();
        mCachedScene = nullptr;
    }
}

int QVPScreenController::getNextSectionId(int sectionId) const {
    if (sectionId == 0) {
        return 0;
    }
    const QVModel::List sections = QVModelController::shared().getModelsOfType(qvTypeIdOf<QVModelLevelSection>());
    bool passed = false;
    QVModel::Pointer world;
    for (const QVModel::Pointer& section : sections) {
        if (passed && section->hasParent(world)) {
            return section->id() >= 1 && section->id() <= INT32_MAX ? static_cast<int>(section->id()) : 0;
        }
        if (!passed && section->id() == static_cast<uint32_t>(sectionId)) {
            passed = true;
            world = worldOf(*section);
        }
    }
    return 0;
}
