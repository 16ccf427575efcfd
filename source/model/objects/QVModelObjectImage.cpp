/*
 * Passes a changed image name on to the shown sprite container; with no container set, only the
 * base class reacts.
 */
#include "model/objects/QVModelObjectImage.h"

#include "model/game/QVModelSpriteContainer.h"

void QVBaseModelObjectImage::attributeChanged(QVBaseAttribute* attribute, int kind) {
    QVModelObject::attributeChanged(attribute, kind);
    const std::shared_ptr<QVModelSpriteContainer> container = mImage->value();
    if (container && attribute == this->attribute("Name")) {
        container->setName(name());
    }
}
