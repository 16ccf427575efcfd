// Arbitrary bytes as a node graph and a run of screen-controller calls: the
// first bytes give the nodes (class, key, redirect texts) and the links of
// their ports, the rest the calls. World scenes are stubbed; every call must
// return, a successful walk must leave a named screen current, and the
// screens must be the same when a walk fails.
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelRedirect.h"
#include "model/store/QVModelController.h"
#include "player/screens/QVPScreenController.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Used both for linking and for the calls, so that calls often name a port that has a link.
const char* const kPorts[] = {"Load", "UI", "Next", "Back", "End"};
const char* const kTypes[] = {"kWorld", "kUIScreen", ""};

// The input read byte by byte; zeros once it is used up.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool empty() const { return mPos >= mSize; }
    // Zeros at the end keep every choice valid: pick then gives its first item and counts become
    // 0.
    uint8_t next() { return mPos < mSize ? mData[mPos++] : 0; }
    template <size_t N> const char* pick(const char* const (&items)[N]) { return items[next() % N]; }
    // A short text of the input's bytes.
    std::string text() {
        std::string made;
        // At most 11 characters. It also stops with the input, so no padding zeros are added.
        for (uint8_t length = next() % 12; length > 0 && !empty(); --length) {
            made.push_back(static_cast<char>(next()));
        }
        return made;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// Index 0 gets the key the controller starts from; index 3 gives "Screen 3". The index is the
// node's place in the nodes vector.
std::string keyOf(size_t index) {
    return index == 0 ? QVPScreenController::kStartScreenKey : "Screen " + std::to_string(index);
}

void addScreen(QVModel& node, const std::string& key) {
    const auto screen = QVModelScreen::create();
    screen->setKey(key, true);
    node.addChild(screen, true);
}

// A redirect's "Target": a node's id, a number, or any text.
std::string targetText(Bytes& in, const std::vector<QVModel::Pointer>& nodes) {
    switch (in.next() % 3) {
        case 0: return std::to_string(nodes[in.next() % nodes.size()]->id());
        // Repeats the byte four times, which reaches numbers far from small ids: 1 gives 16843009
        // and 255 gives 4294967295, beyond a signed 32-bit integer.
        case 1: return std::to_string(in.next() * 0x01010101u);
        default: return in.text();
    }
}

QVModel::Pointer makeNode(Bytes& in, size_t index) {
    QVModel::Pointer node;
    switch (in.next() % 6) {
        case 0: node = QVNodeUIStart::create(); break;
        case 1: node = QVNodeUI::create(); break;
        case 2: node = QVNodeScene::create(); break;
        case 3: node = QVNodeRedirect::create(); break;
        case 4: node = QVNode::create(); break;
        default: node = QVNodeUI::create(); return node; // no screen model
    }
    // Redirects get no screen, like the default case above, so some keys from keyOf name no screen
    // at all.
    if (!castModel<QVNodeRedirect>(node)) {
        addScreen(*node, keyOf(index));
    }
    return node;
}

// Runs once all nodes exist, so a redirect can target a later node or itself. The vector must not
// be empty, as targetText takes a remainder by its size.
void fillRedirects(Bytes& in, const std::vector<QVModel::Pointer>& nodes) {
    for (const QVModel::Pointer& node : nodes) {
        if (castModel<QVNodeRedirect>(node)) {
            const auto redirect = QVModelRedirect::create();
            redirect->attribute<QVAttributeStringList>("Type")->setValue(in.pick(kTypes), true);
            redirect->attribute<QVAttributeStringList>("Target")->setValue(targetText(in, nodes), true);
            node->addChild(redirect, true);
        }
    }
}

// Makes up to 23 links. Both ends are drawn independently, so self-links, cycles and repeated
// links on one port all occur.
void linkPorts(Bytes& in, const std::vector<QVModel::Pointer>& nodes) {
    for (uint8_t links = in.next() % 24; links > 0; --links) {
        QVModel& from = *nodes[in.next() % nodes.size()];
        QVModel& to = *nodes[in.next() % nodes.size()];
        const char* port = in.pick(kPorts);
        QVBaseAttribute* input = from.attribute(port);
        // A class without this port gets one made as an input, so that any node can be the source
        // of a link.
        if (input == nullptr) {
            input = new QVAttribute(port, &from);
            input->setConnectionType(QVBaseAttribute::kConnectionInput, true);
        }
        QVBaseAttribute* output = to.attribute("Load");
        // Targets without a "Load" attribute are skipped, and so is a node's "Load" drawn as both
        // ends, which would connect the attribute to itself.
        if (output && output != input) {
            input->connect(output, true);
        }
    }
}

// A snapshot of the two current names, taken before and after a call to show whether a failed call
// changed anything.
struct Screens {
    std::string world;
    std::string ui;
    bool operator==(const Screens& other) const { return world == other.world && ui == other.ui; }
};

Screens current() {
    const QVPScreenController& screens = QVPScreenController::shared();
    return {screens.getCurrentWorldName(), screens.getCurrentUiScreenName()};
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// One controller call chosen by the input.
void call(Bytes& in, size_t nodeCount) {
    QVPScreenController& screens = QVPScreenController::shared();
    const Screens before = current();
    // One byte gives both the call and its flag: 0x85 is 133, 133 % 7 is 0, so it opens a UI
    // screen with the flag set.
    const uint8_t op = in.next();
    const bool flag = (op & 0x80) != 0;
    switch (op % 7) {
        case 0: {
            const bool moved = screens.openUiScreen(in.pick(kPorts), flag);
            // Opening a UI screen may not touch the world, so success also requires the old world
            // name. The other cases that can succeed do not check this.
            check(moved ? !current().ui.empty() && current().world == before.world : current() == before);
            break;
        }
        case 1: {
            const bool moved = screens.followPort(in.pick(kPorts), flag, in.next() % 3);
            check(moved ? !current().world.empty() : current() == before);
            break;
        }
        case 2: {
            // Either name may be empty, and a key may belong to a node without a screen, so
            // requests that cannot be met are tried too.
            const std::string world = in.next() % 2 ? keyOf(in.next() % nodeCount) : "";
            const std::string ui = in.next() % 2 ? keyOf(in.next() % nodeCount) : "";
            const int answer = screens.setCurrentScreens(world, ui, in.next() % 3);
            // 0 has to mean that nothing changed. For 1 and 2 only the range is checked.
            check(answer >= 0 && answer <= 2 && (answer != 0 || current() == before));
            break;
        }
        case 3: check(screens.previousUiScreen() || current() == before); break;
        case 4: check(screens.loadWorldUiScreen() || current() == before); break;
        // This call and the next have no result to check; they only have to return.
        case 5: screens.resetToScene(keyOf(in.next() % nodeCount)); break;
        default: screens.getCurrentScene(); break;
    }
}

cocos2d::CCScene* makeWorldScene() {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(cocos2d::CCNode::create(), 0, 0);
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static because the director keeps the pointer from one input to the next. The lambda below
    // runs on the first input only.
    static cocos2d::CCEGLView view;
    static const bool ready = [] {
        view.setFrameSize(1136, 640);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(&view);
        QVPScreenController::shared().setWorldScenes({makeWorldScene, nullptr, nullptr});
        return true;
    }();
    (void)ready;
    Bytes in(data, size);
    QVModelController& store = QVModelController::shared();
    std::vector<QVModel::Pointer> nodes;
    // One to 12 nodes, never none: the remainders by nodes.size() depend on it.
    for (size_t count = 1 + in.next() % 12, i = 0; i < count; ++i) {
        nodes.push_back(makeNode(in, i));
        store.addModel(nodes.back(), QVModelController::kAppend);
    }
    fillRedirects(in, nodes);
    linkPorts(in, nodes);
    // The cap bounds the time of one input. A call that runs out of bytes midway finishes on
    // zeros.
    for (int calls = 0; calls < 64 && !in.empty(); ++calls) {
        call(in, nodes.size());
    }
    // These singletons outlive the call, so they are emptied to keep one input from affecting the
    // next. No main loop runs here to drain the autorelease pool, hence the explicit pop. The
    // store goes last, after the screens and scenes built from its models.
    QVPScreenController::shared().reset();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    store.reset();
    return 0;
}
