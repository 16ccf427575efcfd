#pragma once

#include "model/QVAttribute.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"
#include "model/store/QVModelController.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

class QVModelScreen;

// A node of the screen graph: it holds one screen model as a child and leads
// to other nodes through its ports, attributes without a value. Other nodes
// reach it through its output "Load"; every port that leads elsewhere is an
// input linked to the "Load" of its target. Ports beyond the fixed ones are
// made while the connections record is read.
class QVBaseNode : public QVModel {
public:
    explicit QVBaseNode(const std::string& name) : QVModel(name) {}
    QVBaseNode(const QVBaseNode& source) : QVModel(source) {}

    void registerKeys() const override;
    // A node made from a record without a name takes its default name once
    // the record is read, only when the record does not name it.
    void unpack(const QVPackMap& map) override;
    // Also writes the number of attributes, "Name" included.
    void packConnections(QVPackMap& map) const override;
    // Makes the ports the record names before the links are read.
    void unpackConnections(const QVPackMap& map) override;
    void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) override;
    cocos2d::CCDictionary* saveConnectionsToDictionary() const override;
    // True for every attribute but an input port.
    virtual bool isFixedAttribute(const QVBaseAttribute* attribute) const;

    // The first child that is a screen model of any kind, or empty.
    std::shared_ptr<QVModelScreen> getScreen() const;
    std::shared_ptr<QVModelScreen> linkedScreen() const { return getScreen(); }

protected:
    using DefaultName = std::string (*)();
    // The name a constructor passes on: the given one, or for an empty one
    // the default now, or the empty text while the loader makes the node
    // from a record (the default then waits for the unpack).
    static std::string initialName(const std::string& name, DefaultName defaultName);
    void deferDefaultName(const std::string& name, DefaultName defaultName);

private:
    bool hasPortCount(uint32_t count) const { return count == attributes().size(); }
    static bool defersDefaultName(const std::string& name);

    DefaultName mPendingDefaultName = nullptr;
    void addInputPort(const std::string& name);

    QVAttributeSlot<QVAttributePoint> mPosition{this, "Position"};

protected:
    QVAttributeSlot<QVAttribute> mLoad{this, "Load", qvConnection(QVBaseAttribute::kConnectionOutput)};
};

class QVNode : public QVModelClass<QVNode, QVBaseNode> {
public:
    static constexpr const char* kClassName = "QVNode";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};

// "<prefix>n" for the first n from 1 that no stored model of exactly class T
// is called. The names are gathered once, so that naming stays linear in the
// stored nodes when a package holds thousands with default names.
template <class T>
std::string qvFreeNodeName(const std::string& prefix) {
    const auto models = QVModelController::shared().getModels<T>();
    std::unordered_set<std::string_view> taken;
    for (const auto& model : models) {
        taken.insert(model->name());
    }
    for (std::size_t n = 1;; ++n) {
        std::string name = prefix + std::to_string(n);
        if (taken.count(name) == 0) {
            return name;
        }
    }
}

// A world node; an empty name becomes the first free "New World n". Its port
// "UI" leads to the interface laid over the world.
class QVNodeScene : public QVModelClass<QVNodeScene, QVNode> {
public:
    static constexpr const char* kClassName = "QVNodeScene";
    static constexpr const char* kDefaultName = "";

    explicit QVNodeScene(const std::string& name) : QVModelClass(initialName(name, defaultName)) {
        deferDefaultName(name, defaultName);
    }
    QVNodeScene(const QVNodeScene& source) : QVModelClass(source) {}

    // "UI" counts as fixed too.
    bool isFixedAttribute(const QVBaseAttribute* attribute) const override;

private:
    static std::string defaultName() { return qvFreeNodeName<QVNodeScene>("New World "); }

    QVAttributeSlot<QVAttribute> mUI{this, "UI", qvConnection(QVBaseAttribute::kConnectionInput)};
};

// An interface node; an empty name becomes the first free "New UI n".
class QVNodeUI : public QVModelClass<QVNodeUI, QVNode> {
public:
    static constexpr const char* kClassName = "QVNodeUI";
    static constexpr const char* kDefaultName = "";

    explicit QVNodeUI(const std::string& name) : QVModelClass(initialName(name, defaultName)) {
        deferDefaultName(name, defaultName);
    }

private:
    static std::string defaultName() { return qvFreeNodeName<QVNodeUI>("New UI "); }
};

// The node of the start screen. Nothing leads to it: its inherited output is
// "---" without a connection, and its "Load" is an input, the way the game
// goes on from the start screen.
class QVNodeUIStart : public QVModelClass<QVNodeUIStart, QVNodeUI> {
public:
    static constexpr const char* kClassName = "QVNodeUIStart";
    static constexpr const char* kDefaultName = "";

    explicit QVNodeUIStart(const std::string& name);
    QVNodeUIStart(const QVNodeUIStart& source);

private:
    QVAttributeSlot<QVAttribute> mLoadInput{this, "Load", qvConnection(QVBaseAttribute::kConnectionInput)};
};

// A node whose screen model, a redirect, names the node to go to instead.
class QVNodeRedirect : public QVModelClass<QVNodeRedirect, QVNode> {
public:
    static constexpr const char* kClassName = "QVNodeRedirect";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
