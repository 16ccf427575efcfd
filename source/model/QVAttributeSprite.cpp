/*
 * Links an attribute to a sprite container and keeps the container's excluded-from-atlas flag
 * equal to the attribute's own. Setting the link and setting the flag both end in
 * passExcludedFromAtlas, so the two may come in either order. The pack map and the dictionary each
 * yield a model id, which linkStoredContainer looks up in the model controller and links without a
 * notice.
 */
#include "model/QVAttributeSprite.h"

#include "model/game/QVModelSpriteContainer.h"
#include "model/store/QVModelController.h"

QVAttributeSprite::QVAttributeSprite(const std::string& name, QVModel* owner, uint32_t flags)
    : QVAttributeClass(name, owner, flags), mLink(this) {}

QVAttributeSprite::QVAttributeSprite(const std::string& name, QVModel* owner, const QVAttributeSprite& source)
    : QVAttributeClass(name, owner, source), mLink(this), mExcludedFromAtlas(source.mExcludedFromAtlas) {
    // The initializer list has already copied the flag, so this call passes the source's setting
    // on to the container.
    setModel(source.linkedModel(), true);
}

void QVAttributeSprite::setModel(const QVModel::Pointer& container, bool silent) {
    mLink.set(container);
    passExcludedFromAtlas();
    if (!silent) {
        notifyChanged(kValueChanged);
    }
}

void QVAttributeSprite::setExcludedFromAtlas(bool excluded) {
    mExcludedFromAtlas = excluded;
    passExcludedFromAtlas();
}

// The container notifies when its flag changes.
void QVAttributeSprite::passExcludedFromAtlas() const {
    if (const auto container = castModel<QVModelSpriteContainer>(linkedModel())) {
        container->setExcludedFromAtlas(mExcludedFromAtlas);
    }
}

void QVAttributeSprite::registerKeys() const {
    QVAttribute::registerKeys();
    mLink.registerKeys();
}

void QVAttributeSprite::packConnections(QVPackMap& map) const {
    QVAttribute::packConnections(map);
    mLink.pack(map);
}

void QVAttributeSprite::unpackConnections(const QVPackMap& map) {
    QVAttribute::unpackConnections(map);
    uint32_t id = 0;
    if (QVModelLink::readId(map, id)) {
        linkStoredContainer(id);
    }
}

cocos2d::CCDictionary* QVAttributeSprite::saveConnectionsToDictionary() const {
    cocos2d::CCDictionary* dictionary = QVAttribute::saveConnectionsToDictionary();
    mLink.save(dictionary);
    return dictionary;
}

void QVAttributeSprite::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    QVAttribute::loadConnectionsFromDictionary(dictionary);
    uint32_t id = 0;
    if (QVModelLink::readId(dictionary, id)) {
        linkStoredContainer(id);
    }
}

void QVAttributeSprite::linkStoredContainer(uint32_t id) {
    const QVModel::Pointer model = QVModelController::shared().getModel(id);
    // value() casts the link statically, so a stored id of another model type must not get
    // through. An unknown id or a wrong type leaves the present link as it was.
    if (model && model->typeId() == qvTypeIdOf<QVModelSpriteContainer>()) {
        setModel(model, true);
    }
}
