#pragma once

#include "model/QVAttribute.h"
#include "model/QVModelLink.h"
#include "model/store/QVModelController.h"

#include <memory>
#include <string>

// An attribute that links one model of kind T, resolved by id in the
// connections pass once every model exists. T may be incomplete where the
// link is only stored and loaded; the typed getter and setter need it whole.
template <class T> class QVBaseAttributeModel : public QVAttribute {
public:
    QVBaseAttributeModel(const std::string& name, QVModel* owner, uint32_t flags = 0)
        : QVAttribute(name, owner, flags), mLink(this) {}
    // Links the source's model.
    QVBaseAttributeModel(const std::string& name, QVModel* owner, const QVBaseAttributeModel& source)
        : QVAttribute(name, owner, source), mLink(this) {
        mLink.set(source.linkedModel());
    }

    std::shared_ptr<T> value() const { return std::static_pointer_cast<T>(mLink.model()); }
    const QVModel::Pointer& linkedModel() const { return mLink.model(); }
    // Notifies only when another model is linked.
    void setValue(const std::shared_ptr<T>& model, bool silent = false) {
        if (mLink.set(model) && !silent) {
            notifyChanged(kValueChanged);
        }
    }

    void dropLinkedModel() override { mLink.drop(); }
    void registerKeys() const override {
        QVAttribute::registerKeys();
        mLink.registerKeys();
    }
    void packConnections(QVPackMap& map) const override {
        QVAttribute::packConnections(map);
        mLink.pack(map);
    }
    // A record without an id looks up id 0, which drops the link.
    void unpackConnections(const QVPackMap& map) override {
        QVAttribute::unpackConnections(map);
        uint32_t id = 0;
        QVModelLink::readId(map, id);
        mLink.set(storedModel(id));
    }
    cocos2d::CCDictionary* saveConnectionsToDictionary() const override {
        cocos2d::CCDictionary* dictionary = QVAttribute::saveConnectionsToDictionary();
        mLink.save(dictionary);
        return dictionary;
    }
    void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) override {
        QVAttribute::loadConnectionsFromDictionary(dictionary);
        uint32_t id = 0;
        if (QVModelLink::readId(dictionary, id)) {
            mLink.set(storedModel(id));
        }
    }

protected:
    QVModelLink mLink;

private:
    // The stored model with that id when it is of kind T.
    static QVModel::Pointer storedModel(uint32_t id) {
        QVModel::Pointer model = QVModelController::shared().getModel(id);
        return model && model->isKindOf(qvTypeIdOf<T>()) ? model : nullptr;
    }
};
