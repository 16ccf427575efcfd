#pragma once

#include "model/QVAttribute.h"
#include "model/QVModelLink.h"

#include <memory>
#include <string>

class QVModelSpriteContainer;

// The image of an object: a link to exactly a sprite container, which follows
// this attribute's excluded-from-atlas flag.
class QVAttributeSprite : public QVAttributeClass<QVAttributeSprite, QVAttribute> {
public:
    static constexpr const char* kClassName = "QVAttributeSprite";

    QVAttributeSprite(const std::string& name, QVModel* owner, uint32_t flags = 0);
    QVAttributeSprite(const std::string& name, QVModel* owner, const QVAttributeSprite& source);

    template <class Container = QVModelSpriteContainer> std::shared_ptr<Container> value() const {
        return std::static_pointer_cast<Container>(mLink.model());
    }
    const QVModel::Pointer& linkedModel() const { return mLink.model(); }
    // Notifies also when the same container is linked again, unless silent.
    void setModel(const QVModel::Pointer& container, bool silent = false);
    bool excludedFromAtlas() const { return mExcludedFromAtlas; }
    void setExcludedFromAtlas(bool excluded);

    void registerKeys() const override;
    void packConnections(QVPackMap& map) const override;
    // Only an id of a stored sprite container changes the link.
    void unpackConnections(const QVPackMap& map) override;
    cocos2d::CCDictionary* saveConnectionsToDictionary() const override;
    void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) override;

private:
    void linkStoredContainer(uint32_t id);
    void passExcludedFromAtlas() const;

    QVModelLink mLink;
    bool mExcludedFromAtlas = false;
};
