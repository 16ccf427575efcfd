/*
 * Keeps one position in a graph of screen nodes, a world name plus an entry in a list of interface
 * names, and moves it by following node ports or looking nodes up by key. Apart from a reset, a
 * move asks mayWalk and settles its target before it touches the names, so a refused move leaves
 * them as they were. Moves that need another scene drop the held one, and the next getCurrentScene
 * builds its successor from the names. Overlay changes inside a world keep the scene and only edit
 * the list.
 */
#include "player/screens/QVPScreenController.h"

#include "CCScene.h"
#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelRedirect.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPScoreStore.h"
#include "player/QVSound.h"
#include "player/screens/QVPScreenUi.h"
#include "player/screens/QVPSwitchStateTable.h"
#include "player/world/QVPGameplaySettings.h"

#include <charconv>
#include <cstdint>
#include <optional>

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

// The walks pass in null as well, for a port that leads nowhere, and count on false for it.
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
    // The walk gets a shared pointer, so the node lives for as long as the walk holds it.
    return peer && peer->owner() ? peer->owner()->sharedFromThis() : nullptr;
}

// The id that the text is as a whole unsigned decimal, if it is one.
std::optional<uint32_t> idOf(const std::string& text) {
    uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, id);
    // Parsing stops at the first character that is no digit, so "12a" yields 12 with last short of
    // the end and is refused. "4294967296" fails as out of range, "-1" and " 1" as invalid, while
    // "007" is accepted as 7.
    if (text.empty() || error != std::errc() || last != end) {
        return std::nullopt;
    }
    return id;
}

bool isNumber(const std::string& text) {
    return idOf(text).has_value();
}

// The stored model whose id the text is, as a whole unsigned decimal.
QVModel::Pointer modelById(const std::string& text) {
    const std::optional<uint32_t> id = idOf(text);
    return id ? QVModelController::shared().getModel(*id) : nullptr;
}

// The node of a redirect's "Target": a whole unsigned decimal id naming a
// node of the kind the walk needs. Null for anything else, so that redirects
// never chain.
QVModel::Pointer redirectTarget(const QVModelRedirect& redirect, bool (*isNeededKind)(const QVModel::Pointer&)) {
    QVModel::Pointer target = modelById(redirect.getTarget());
    return isNeededKind(target) ? target : nullptr;
}

// The redirect's model when its "Type" is the walk's; null otherwise.
std::shared_ptr<QVModelRedirect> redirectOfType(const QVModel::Pointer& node, const char* type) {
    const auto base = castModelKindOf<QVNode>(node);
    const auto redirect = base ? castModel<QVModelRedirect>(base->getScreen()) : nullptr;
    return redirect && redirect->getType() == type ? redirect : nullptr;
}

// The interface shown over a world node, from its "UI" port through at most
// one redirect of the interface type. Empty when the port leads nowhere or the
// redirect's number names no interface node (the world shows no overlay);
// unset when the redirect has another type or its "Target" is no number.
std::optional<std::string> hudNameOf(const QVModel::Pointer& world) {
    const QVModel::Pointer ui = nextNode(world, "UI");
    if (!isRedirectNode(ui)) {
        return screenKeyOf(ui);
    }
    debugLog("[Screen Controller] Found redirect node for World loading UI Screen");
    const auto redirect = redirectOfType(ui, kUiScreenType);
    // A "Target" of "abc" is no number and gives unset, which makes followPort refuse the world. A
    // "Target" of "12" where 12 is no interface node passes here, finds no node below and gives an
    // empty name, so the world is entered without overlay.
    if (!redirect || !isNumber(redirect->getTarget())) {
        return std::nullopt;
    }
    return screenKeyOf(redirectTarget(*redirect, isUiNode));
}

QVModel::Pointer worldNodeWithKey(const std::string& key) {
    // Nodes without a screen have an empty key too, so an empty name would otherwise match the
    // first of them and pass for a world.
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

// Needs no test for an empty key: setCurrentScreens checks its name first, and empty names are
// kept out of the interface list.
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
    // Callers run this before they change the world name, since the scores to keep are those of
    // the world being left. With a global score of 50 in the snapshot and 70 now, mode 1 makes 70
    // the snapshot, while another mode puts 50 back; startWorldScores later restores whichever
    // snapshot stands.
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

// Works while loading too, as it does not ask mayWalk. The world hooks stay set, and so do the
// nesting counters, because a scene build under way must still count itself down.
void QVPScreenController::reset() {
    dropCachedScene();
    mCurrentWorldName.clear();
    mUiList = {kStartScreenKey};
    mCurrentUiEntry = 0;
    mDestinationSectionId = 0;
}

bool QVPScreenController::isStartScreenCurrent() const {
    return mCurrentWorldName.empty() && hasCurrentUiEntry() && mUiList[mCurrentUiEntry] == kStartScreenKey;
}

bool QVPScreenController::mayWalk(const char* operation) {
    const QVPAppDelegate* delegate = QVPAppDelegate::shared();
    // Without a delegate the game counts as loaded.
    if (delegate && !delegate->isLoadingFinished()) {
        debugLog("[Screen Controller] %s refused: the game is still loading", operation);
        return false;
    }
    if (mSceneDepth >= kMaxSceneDepth) {
        // The refusal sticks until the outermost build returns. Without the flag, a refusal at
        // depth 8 would end that build, and the update at depth 7, again below the limit, could
        // switch and nest anew.
        mNestingRefused = true;
    }
    if (mNestingRefused) {
        debugLog("[Screen Controller] %s refused: %d scenes switched on while being built", operation, kMaxSceneDepth);
        return false;
    }
    return true;
}

cocos2d::CCScene* QVPScreenController::getCurrentScene() {
    if (mCachedScene) {
        return mCachedScene;
    }
    const QVPAppDelegate* delegate = QVPAppDelegate::shared();
    const bool loading = delegate && !delegate->isLoadingFinished();
    // The start screen is built before the loader starts and held while it runs.
    if (loading && !isStartScreenCurrent()) {
        debugLog("[Screen Controller] scene refused: the game is still loading");
        return nullptr;
    }
    // Raised before the build and lowered after the first update, so a getCurrentScene called from
    // within that update counts as one level deeper.
    ++mSceneDepth;
    buildScene();
    // The gameplay settings are made from the loaded general settings.
    if (!loading) {
        QVPGameplaySettings::shared().resetOverrideCount();
    }
    QVPSwitchStateTable::clear();
    // The first update may switch screens at once: the scene built last is returned.
    if (QVPScreenUi* screen = getUiScreen()) {
        screen->update(0);
    }
    if (--mSceneDepth == 0) {
        mNestingRefused = false;
    }
    // The field is returned, not a pointer saved earlier: the update may have dropped the scene
    // built above, and a nested call may have put another in its place.
    return mCachedScene;
}

void QVPScreenController::buildScene() {
    cocos2d::CCScene* scene = nullptr;
    // A world goes first: while one is current, the interface entry is only its overlay and gets
    // no scene of its own.
    if (!mCurrentWorldName.empty()) {
        scene = makeWorldScene();
    } else if (hasCurrentUiEntry()) {
        scene = QVPScreenUi::scene(isStartScreenCurrent());
    }
    if (!scene) {
        return;
    }
    // This is the controller's own reference, given back in dropCachedScene; an autoreleased scene
    // would otherwise vanish with its pool.
    scene->retain();
    // Must be set before startWorldScores, which looks up the world layer in the held scene.
    mCachedScene = scene;
    if (!mCurrentWorldName.empty()) {
        startWorldScores();
    }
}

cocos2d::CCScene* QVPScreenController::makeWorldScene() const {
    if (!mWorldScenes.makeScene) {
        debugLog("[Screen Controller] world %s not shown: no world scenes", mCurrentWorldName.c_str());
        return nullptr;
    }
    return mWorldScenes.makeScene();
}

// The new world run starts from the scores kept when the world was entered.
void QVPScreenController::startWorldScores() {
    cocos2d::CCNode* layer = mCachedScene->getChildByTag(0);
    if (layer && mWorldScenes.resetWorldScores) {
        mWorldScenes.resetWorldScores(layer);
    }
    QVPScoreStore::getCurrentWorldScores().restoreSnapshot();
    QVPScoreStore::getWorldScores("").restoreSnapshot();
}

QVPScreen* QVPScreenController::getWorldScreen() const {
    // Tag 0 holds the interface layer when no world is current, so the world name decides whose
    // layer it is.
    if (!mCachedScene || mCurrentWorldName.empty()) {
        return nullptr;
    }
    return dynamic_cast<QVPScreen*>(mCachedScene->getChildByTag(0));
}

QVPScreenUi* QVPScreenController::getUiScreen() const {
    if (!mCachedScene) {
        return nullptr;
    }
    cocos2d::CCNode* layer = mCachedScene->getChildByTag(0);
    // In a world the node at tag 0 is the world layer, and only the world hooks know how to reach
    // the overlay from it.
    if (!mCurrentWorldName.empty()) {
        return layer && mWorldScenes.uiLayerOf ? mWorldScenes.uiLayerOf(layer) : nullptr;
    }
    return hasCurrentUiEntry() ? dynamic_cast<QVPScreenUi*>(layer) : nullptr;
}

std::string QVPScreenController::getCurrentUiScreenName() const {
    return hasCurrentUiEntry() ? mUiList[mCurrentUiEntry] : std::string();
}

bool QVPScreenController::followPort(const std::string& portName, bool fromUiNode, int scoreMode) {
    if (!mayWalk("followPort")) {
        return false;
    }
    QVModel::Pointer world = nextNode(fromUiNode ? currentUiNode() : currentWorldNode(), portName);
    const bool redirect = isRedirectNode(world);
    // A port that leads to an interface node, or nowhere, ends here before the scores are touched.
    if (!redirect && !isWorldNode(world)) {
        return false;
    }
    runScoreStep(scoreMode);
    if (redirect) {
        debugLog("[Screen Controller] Found redirect node for UI Screen to World");
        const auto model = redirectOfType(world, kWorldType);
        world = model ? redirectTarget(*model, isWorldNode) : nullptr;
    }
    const std::string worldName = screenKeyOf(world);
    if (worldName.empty()) {
        return false;
    }
    const std::optional<std::string> hud = hudNameOf(world);
    if (!hud) {
        return false;
    }
    // Until this call the world name and the interface list are untouched, so the returns above
    // leave the current screens in place.
    enterWorld(worldName, *hud);
    leaveScene();
    return true;
}

bool QVPScreenController::openUiScreen(const std::string& portName, bool fromWorldNode) {
    if (!mayWalk("openUiScreen")) {
        return false;
    }
    QVModel::Pointer next = nextNode(fromWorldNode ? currentWorldNode() : currentUiNode(), portName);
    if (isRedirectNode(next)) {
        debugLog("[Screen Controller] Found redirect node for UI Screen to UI Screen");
        const auto model = redirectOfType(next, kUiScreenType);
        next = model ? redirectTarget(*model, isUiNode) : nullptr;
    } else if (!castModel<QVNodeUI>(next)) {
        return false;
    }
    const std::string name = screenKeyOf(next);
    if (name.empty()) {
        return false;
    }
    // With the list A, B, C and B current, opening D gives A, B, D with D current. From the start
    // screen the list becomes D alone, so previousUiScreen cannot lead back to the start screen.
    trimUiHistory();
    appendUiEntry(name);
    // Inside a world only the overlay changes, so the world's scene and sounds go on.
    if (mCurrentWorldName.empty()) {
        leaveScene();
    }
    return true;
}

int QVPScreenController::setCurrentScreens(const std::string& worldName, const std::string& uiName, int scoreMode) {
    const bool sameUi = hasCurrentUiEntry() && mUiList[mCurrentUiEntry] == uiName;
    if ((worldName == mCurrentWorldName && sameUi) || (worldName.empty() && uiName.empty())) {
        return 0;
    }
    if (!mayWalk("setCurrentScreens")) {
        return 0;
    }
    // Checked before either branch runs, because a score step taken for a screen that does not
    // exist would already have changed scores or snapshots.
    if (!uiName.empty() && !uiNodeWithKey(uiName)) {
        debugLog("[Screen Controller] no interface screen %s to show", uiName.c_str());
        return 0;
    }
    return worldName.empty() ? showUiAlone(uiName, scoreMode) : showWorld(worldName, uiName, scoreMode);
}

int QVPScreenController::showWorld(const std::string& worldName, const std::string& uiName, int scoreMode) {
    const QVModel::Pointer world = worldNodeWithKey(worldName);
    if (!world) {
        debugLog("[Screen Controller] no world %s to show", worldName.c_str());
        return 0;
    }
    std::optional<std::string> name = uiName;
    // An empty name asks for the world's own interface. If world W already shows its interface H,
    // a call with W and "" gets past the first test in setCurrentScreens, resolves to H here and
    // still reports 0.
    if (uiName.empty()) {
        name = hudNameOf(world);
        if (!name || (worldName == mCurrentWorldName && getCurrentUiScreenName() == *name && hasCurrentUiEntry())) {
            return 0;
        }
    }
    if (worldName != mCurrentWorldName) {
        runScoreStep(scoreMode);
        enterWorld(worldName, *name);
        leaveScene();
        return 1;
    }
    if (name->empty()) {
        clearUiList();
    } else {
        trimUiHistory();
        appendUiEntry(*name);
    }
    // Without a held scene there is no overlay to swap, so even the same world needs its scene
    // built and the answer is 1.
    return mCachedScene ? 2 : 1;
}

int QVPScreenController::showUiAlone(const std::string& uiName, int scoreMode) {
    // The overlays of a world are no history for the screens after it: from a world with Hud and
    // Pause, showing Menu leaves Menu alone. Outside a world, A and B followed by C become A, B,
    // C.
    if (!mCurrentWorldName.empty()) {
        clearUiList();
    }
    runScoreStep(scoreMode);
    mCurrentWorldName.clear();
    trimUiHistory();
    appendUiEntry(uiName);
    leaveScene();
    return 1;
}

bool QVPScreenController::loadWorldUiScreen() {
    if (!mayWalk("loadWorldUiScreen")) {
        return false;
    }
    const std::optional<std::string> hud = hudNameOf(currentWorldNode());
    if (!hud || hud->empty()) {
        return false;
    }
    // Clearing first makes the interface entry 0, so previousUiScreen cannot step back to an
    // overlay shown before it.
    clearUiList();
    appendUiEntry(*hud);
    return true;
}

bool QVPScreenController::previousUiScreen() {
    // mayWalk comes last so that being at the first entry is not logged as a refusal.
    if (!hasCurrentUiEntry() || mCurrentUiEntry == 0 || !mayWalk("previousUiScreen")) {
        return false;
    }
    // The entries after the new current one stay in the list until trimUiHistory cuts them off
    // before the next append.
    --mCurrentUiEntry;
    if (mCurrentWorldName.empty()) {
        leaveScene();
    }
    return true;
}

void QVPScreenController::resetToScene(const std::string& worldName) {
    if (!mayWalk("resetToScene")) {
        return;
    }
    // Where followPort would refuse a world whose redirect cannot be read, this one enters it
    // without overlay.
    enterWorld(worldName, hudNameOf(worldNodeWithKey(worldName)).value_or(""));
    leaveScene();
}

void QVPScreenController::enterWorld(const std::string& worldName, const std::string& hudName) {
    mCurrentWorldName = worldName;
    // Each world starts its own history; with an empty interface name the list stays empty and no
    // entry is current.
    clearUiList();
    if (!hudName.empty()) {
        appendUiEntry(hudName);
    }
}

// The history after the current entry is forgotten; all of it after the start screen.
void QVPScreenController::trimUiHistory() {
    // No current entry means an empty list, so there is nothing to trim.
    if (!hasCurrentUiEntry()) {
        return;
    }
    if (mUiList[mCurrentUiEntry] == kStartScreenKey) {
        // The index is not adjusted here; callers follow up with appendUiEntry, which sets it.
        mUiList.clear();
    } else {
        mUiList.resize(mCurrentUiEntry + 1);
    }
}

QVBaseAttribute* QVPScreenController::getWorldNodePort(const std::string& portName) const {
    const QVModel::Pointer node = currentWorldNode();
    // The shared pointer ends with this method, so the returned port does not keep its node alive.
    return node ? node->attribute(portName) : nullptr;
}

QVBaseAttribute* QVPScreenController::getUiNodePort(const std::string& portName) const {
    const QVModel::Pointer node = currentUiNode();
    return node ? node->attribute(portName) : nullptr;
}

// The node is searched by key on each call and never stored, so no pointer can go stale when the
// models change.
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

void QVPScreenController::leaveScene() {
    QVSound::stopAll(1);
    dropCachedScene();
}

void QVPScreenController::dropCachedScene() {
    if (mCachedScene) {
        mCachedScene->release();
        // Cleared so that a second drop does nothing and getCurrentScene knows it has to build.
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
        // Tested before the match below, so a section is never its own successor. With sections 5
        // and 7 in one world and 9 in another, stored as 5, 9, 7, the one after 5 is 7 and the one
        // after 7 is 0.
        if (passed && section->hasParent(world)) {
            // Ids are unsigned 32-bit, so one above INT32_MAX has no int form and is reported as
            // 0, without a search for a later section.
            return section->id() >= 1 && section->id() <= INT32_MAX ? static_cast<int>(section->id()) : 0;
        }
        if (!passed && section->id() == static_cast<uint32_t>(sectionId)) {
            passed = true;
            world = worldOf(*section);
        }
    }
    return 0;
}
