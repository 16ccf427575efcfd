/*
 * Implements naming, ownership and linking for attributes. The two ends of a link call each other,
 * and each changes its own list before it calls the peer, so the recursion stops once the peer
 * finds nothing left to do. A stored connection is the id of the output's owner plus the output's
 * name; loading looks up both again, so the output's model must already be in the controller.
 * Names live in one process-wide set behind a mutex, with per-thread shortcuts in front of it.
 */
#include "model/QVBaseAttribute.h"

#include "model/QVKeyDictionary.h"
#include "model/QVModel.h"
#include "model/QVPackMap.h"
#include "model/store/QVModelController.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace {

const char* const kConnectedModelIdKey = "connectedModelId";
const char* const kAttributeNameKey = "attributeName";
const QVKeyConstant kConnectedModelIdKeyId{kConnectedModelIdKey};
const QVKeyConstant kAttributeNameKeyId{kAttributeNameKey};

// Every attribute name once: the names of a class repeat in each of its
// models. The names stay while the process runs, so that no attribute
// outlives its name, and they are few: a class's own names, and port names
// from the key table.
std::mutex namesGuard;
std::unordered_set<std::string>& names() {
    // Only the pointer is static, so no destructor empties the set at process exit.
    static auto* held = new std::unordered_set<std::string>();
    return *held;
}

// The name this thread was last given, which the attribute it names then
// passes back.
thread_local const std::string* lastHeldName = nullptr;

const std::string* holdName(const std::string& name) {
    // heldName returns a reference into the set, so a name that comes straight from it is
    // recognised by its address, without hashing or locking.
    if (&name == lastHeldName) {
        return lastHeldName;
    }
    const std::lock_guard<std::mutex> lock(namesGuard);
    // For a duplicate, insert returns the entry already there. Elements of an unordered_set keep
    // their address when it rehashes, so the pointer stays good as names are added.
    return &*names().insert(name).first;
}

// A held name by the address of the literal it was asked with.
struct RememberedName {
    const char* literal;
    const std::string* held;
};
// Indexed by the top ten bits of a multiplicative hash of the address: room
// for the attribute names of every class with few collisions.
thread_local RememberedName rememberedNames[1024];

}  // namespace

// The derived parts are not built yet while appendNewAttribute runs, so a virtual call on the
// attribute from there reaches this class's version.
QVBaseAttribute::QVBaseAttribute(const std::string& name, QVModel* owner, uint32_t flags)
    : mName(holdName(name)), mFlags(flags) {
    if (owner != nullptr) {
        owner->appendNewAttribute(this);
    }
}

QVBaseAttribute::QVBaseAttribute(const std::string& name, QVModel* owner, const QVBaseAttribute& source)
    : QVBaseAttribute(name, owner, source.mFlags) {
    mConnectionType = source.mConnectionType;
    // Only an input copies its links; an output's inputs cannot follow the copy as well, since
    // each follows one output. The loop may walk source.mLinks because connect changes just the
    // lists of the new input and of the output.
    if (mConnectionType == kConnectionInput) {
        for (QVBaseAttribute* output : source.mLinks) {
            connect(output, true);
        }
    }
}

const std::string& QVBaseAttribute::heldName(const char* literal) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(literal));
    // The shift by 54 leaves the top 10 of 64 bits, an index from 0 to 1023 that matches the table
    // size.
    RememberedName& remembered = rememberedNames[(address * 0x9E3779B97F4A7C15u) >> 54];
    // Two literals that share a slot displace each other, which costs another holdName but still
    // gives the right name. The text is not compared, so a buffer with changing content would get
    // its old name back.
    if (remembered.literal != literal) {
        remembered = RememberedName{literal, holdName(literal)};
    }
    lastHeldName = remembered.held;
    return *remembered.held;
}

QVBaseAttribute::~QVBaseAttribute() {
    // Links are dropped while mOwner is still set, so the owner hears of it before the attribute
    // leaves its list.
    disconnect(false);
    if (mOwner != nullptr) {
        mOwner->removeAttribute(this);
    }
}

void QVBaseAttribute::registerKeys() const {
    if (followsOutput()) {
        QVKeyDictionary::registerKey(kConnectedModelIdKey);
        QVKeyDictionary::registerKey(kAttributeNameKey);
    }
}

void QVBaseAttribute::pack(QVPackMap&) const {}

void QVBaseAttribute::unpack(const QVPackMap&) {}

void QVBaseAttribute::packConnections(QVPackMap& map) const {
    // An output without owner has no id to refer to; the link is not stored.
    if (!followsOutput() || mLinks.front()->owner() == nullptr) {
        return;
    }
    const QVBaseAttribute& output = *mLinks.front();
    map.packUInt(kConnectedModelIdKey, output.owner()->id());
    map.packString(kAttributeNameKey, output.name());
}

void QVBaseAttribute::unpackConnections(const QVPackMap& map) {
    uint32_t modelId = 0;
    // An id of 0, or of a model the controller does not have, ends here and keeps the present
    // link.
    if (mConnectionType != kConnectionInput || !map.getUInt(kConnectedModelIdKeyId, modelId) || modelId == 0 ||
        !QVModelController::shared().getModel(modelId)) {
        return;
    }
    std::string outputName;
    map.getString(kAttributeNameKeyId, outputName);
    connectToStoredOutput(modelId, outputName);
}

void QVBaseAttribute::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    if (mConnectionType != kConnectionInput || dictionary == nullptr) {
        return;
    }
    const cocos2d::CCObject* outputName = dictionary->objectForKey(kAttributeNameKey);
    if (outputName != nullptr) {
        // valueForKey gives an empty string for a missing key, not null, so a missing id reads as
        // 0 and connectToStoredOutput turns it away.
        connectToStoredOutput(dictionary->valueForKey(kConnectedModelIdKey)->uintValue(),
                              dictionary->valueForKey(kAttributeNameKey)->getCString());
    }
}

void QVBaseAttribute::connectToStoredOutput(uint32_t modelId, const std::string& outputName) {
    const std::shared_ptr<QVModel> model = modelId == 0 ? nullptr : QVModelController::shared().getModel(modelId);
    if (model && !outputName.empty()) {
        // connect ignores a null peer and one that is itself an input or has no connection kind.
        // An accepted output replaces the one followed so far.
        connect(model->findOutput(outputName), true);
    }
}

void QVBaseAttribute::loadFromDictionary(const cocos2d::CCDictionary*) {}

cocos2d::CCDictionary* QVBaseAttribute::saveToDictionary() const {
    return cocos2d::CCDictionary::create();
}

// The id is written as a signed number; reading takes it back as unsigned.
cocos2d::CCDictionary* QVBaseAttribute::saveConnectionsToDictionary() const {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    if (followsOutput() && mLinks.front()->owner() != nullptr) {
        const QVBaseAttribute& output = *mLinks.front();
        // An id of 4294967295, for example, is written as "-1".
        dictionary->setObject(cocos2d::CCString::createWithFormat("%d", static_cast<int>(output.owner()->id())),
                              kConnectedModelIdKey);
        dictionary->setObject(cocos2d::CCString::create(output.name()), kAttributeNameKey);
    }
    return dictionary;
}

std::string QVBaseAttribute::className() const {
    return "QVBaseAttribute";
}

QVTypeId QVBaseAttribute::typeId() const {
    return staticTypeId();
}

QVTypeId QVBaseAttribute::staticTypeId() {
    return qvTypeIdOf<QVBaseAttribute>();
}

std::vector<QVAnimationCurve*> QVBaseAttribute::animations(int) const {
    return {};
}

void QVBaseAttribute::setAnimations(const std::vector<QVAnimationCurve*>&, int) {}

void QVBaseAttribute::notifyChanged(int kind) {
    if (mOwner != nullptr) {
        mOwner->attributeChanged(this, kind);
    }
}

void QVBaseAttribute::setName(const std::string& name, bool silent) {
    // Only this attribute's pointer moves; others that hold the old name keep it.
    mName = holdName(name);
    if (mOwner != nullptr) {
        mOwner->forgetKeyLayout();
    }
    if (!silent) {
        notifyChanged(kValueChanged);
    }
}

void QVBaseAttribute::setOwner(QVModel* owner) {
    if (owner == mOwner) {
        return;
    }
    QVModel* previous = mOwner;
    // The attribute has no owner while the old one removes it, and already has the new one when
    // addAttribute runs. A null owner just detaches it.
    mOwner = nullptr;
    if (previous != nullptr) {
        previous->removeAttribute(this);
    }
    mOwner = owner;
    if (owner != nullptr) {
        owner->addAttribute(this, -1);
    }
}

void QVBaseAttribute::setConnectionType(int32_t type, bool silent) {
    if (type == mConnectionType) {
        return;
    }
    // disconnect chooses how to unlink by the old kind, so it must run before the new kind is
    // stored.
    disconnect(silent);
    mConnectionType = type;
}

bool QVBaseAttribute::isLinkedTo(const QVBaseAttribute* peer) const {
    return std::find(mLinks.begin(), mLinks.end(), peer) != mLinks.end();
}

// Works on both ends by recursion. If output A connects to input B, A adds B, B's nested call adds
// A, and the third call, back on A, stops at isLinkedTo. B's notice therefore goes out before A's.
void QVBaseAttribute::connect(QVBaseAttribute* peer, bool silent) {
    if (peer == nullptr || mConnectionType == kConnectionNone || peer->mConnectionType == kConnectionNone ||
        peer->mConnectionType == mConnectionType || isLinkedTo(peer)) {
        return;
    }
    // An input follows one output, so it leaves the old one first. The old output sends its own
    // notice, while the input sends just the one below for the whole switch.
    if (mConnectionType == kConnectionInput) {
        leaveOutput(silent);
    }
    mLinks.push_back(peer);
    peer->connect(this, silent);
    if (!silent) {
        notifyChanged(kConnectionsChanged);
    }
}

void QVBaseAttribute::removeLink(QVBaseAttribute* input, bool silent) {
    if (mConnectionType != kConnectionOutput) {
        return;
    }
    const auto found = std::find(mLinks.begin(), mLinks.end(), input);
    if (found == mLinks.end()) {
        return;
    }
    // Erased before the input is told, because the input's disconnect calls removeLink here again
    // and must find nothing.
    mLinks.erase(found);
    input->disconnect(silent);
    if (!silent) {
        notifyChanged(kConnectionsChanged);
    }
}

// An input forgets its output first, so the output's removeLink finds it gone
// from this side and sends only its own notice.
void QVBaseAttribute::leaveOutput(bool silent) {
    if (mLinks.empty()) {
        return;
    }
    QVBaseAttribute* output = mLinks.front();
    mLinks.clear();
    output->removeLink(this, silent);
}

void QVBaseAttribute::disconnect(bool silent) {
    if (mConnectionType == kConnectionNone || mLinks.empty()) {
        return;
    }
    if (mConnectionType == kConnectionInput) {
        leaveOutput(silent);
    } else {
        // The list is emptied first, since each input's disconnect calls removeLink on this output
        // and would otherwise erase from the vector being walked. With three inputs, each sends
        // its own notice and the output sends one at the end.
        std::vector<QVBaseAttribute*> inputs;
        inputs.swap(mLinks);
        for (QVBaseAttribute* input : inputs) {
            input->disconnect(silent);
        }
    }
    if (!silent) {
        notifyChanged(kConnectionsChanged);
    }
}

QVBaseAttribute* QVBaseAttribute::getConnectedAttribute() const {
    return followsOutput() ? mLinks.front() : nullptr;
}
