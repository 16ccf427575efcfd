#pragma once

#include "model/QVMessagePackInterface.h"
#include "model/QVTypeId.h"

#include <cstdint>
#include <string>
#include <vector>

class QVAnimationCurve;
class QVModel;

namespace cocos2d {
class CCDictionary;
}

// One named attribute of a model. Besides its name and owner it carries a
// flags word and a connection kind: an output feeds any number of inputs, an
// input follows at most one output. Links are kept symmetric on both ends.
class QVBaseAttribute : public QVMessagePackInterface {
public:
    enum ConnectionType : int32_t { kConnectionNone = 0, kConnectionOutput = 1, kConnectionInput = 2 };
    // Kinds of change notices: the value or name changed, or the connections did.
    enum ChangeKind : int { kValueChanged = 0, kConnectionsChanged = 1 };

    // With an owner, the attribute appends itself to the owner's attribute list.
    QVBaseAttribute(const std::string& name, QVModel* owner, uint32_t flags = 0);
    // A copy under another name and owner: flags and connection kind of the
    // source; an input copy follows the same output as its source.
    QVBaseAttribute(const std::string& name, QVModel* owner, const QVBaseAttribute& source);
    QVBaseAttribute(const QVBaseAttribute&) = delete;
    QVBaseAttribute& operator=(const QVBaseAttribute&) = delete;

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    void unpack(const QVPackMap& map) override;
    void packConnections(QVPackMap& map) const override;
    void unpackConnections(const QVPackMap& map) override;

    virtual std::string className() const;
    virtual QVTypeId typeId() const;
    // Copies of the same class: under a name into a model, into a model under
    // the same name, and under a name into the same owner.
    virtual QVBaseAttribute* clone(const std::string& name, QVModel* owner) const = 0;
    virtual QVBaseAttribute* cloneIntoModel(QVModel* owner) const = 0;
    virtual QVBaseAttribute* cloneWithName(const std::string& name) const = 0;
    // The dictionary form, with text keys and texts as values.
    virtual void loadFromDictionary(const cocos2d::CCDictionary* dictionary);
    virtual void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary);
    // A new autoreleased dictionary each.
    virtual cocos2d::CCDictionary* saveToDictionary() const;
    virtual cocos2d::CCDictionary* saveConnectionsToDictionary() const;
    virtual std::vector<QVAnimationCurve*> animations(int state) const;
    virtual void setAnimations(const std::vector<QVAnimationCurve*>& curves, int state);
    // Unlinks the linked model, silently, in attributes that link one.
    virtual void dropLinkedModel() {}
    // Unlinks every peer (with notices) and leaves the owner's list.
    ~QVBaseAttribute() override;
    virtual void notifyChanged(int kind);

    static QVTypeId staticTypeId();
    // The one copy of a name that every attribute of that name holds, for a
    // string literal, which is found again by its address alone.
    static const std::string& heldName(const char* literal);

    const std::string& name() const { return *mName; }
    // Notifies even when the name stays the same, unless silent.
    void setName(const std::string& name, bool silent = false);
    QVModel* owner() const { return mOwner; }
    // Moves the attribute into the new owner's list (no notice).
    void setOwner(QVModel* owner);
    uint32_t flags() const { return mFlags; }

    int32_t connectionType() const { return mConnectionType; }
    // A change of kind drops every link first.
    void setConnectionType(int32_t type, bool silent = false);
    void connect(QVBaseAttribute* peer, bool silent = false);
    // On an output: unlinks one of its inputs.
    void removeLink(QVBaseAttribute* input, bool silent = false);
    void disconnect(bool silent = false);
    // The output an input follows; null for anything else.
    QVBaseAttribute* getConnectedAttribute() const;
    const std::vector<QVBaseAttribute*>& links() const { return mLinks; }

private:
    friend class QVModel;

    bool followsOutput() const { return mConnectionType == kConnectionInput && !mLinks.empty(); }
    bool isLinkedTo(const QVBaseAttribute* peer) const;
    // Links an input to the output named by a connections record.
    void connectToStoredOutput(uint32_t modelId, const std::string& outputName);
    void leaveOutput(bool silent);

    // Held once for all attributes of that name.
    const std::string* mName;
    QVModel* mOwner = nullptr;
    uint32_t mFlags = 0;
    int32_t mConnectionType = kConnectionNone;
    std::vector<QVBaseAttribute*> mLinks;
};
