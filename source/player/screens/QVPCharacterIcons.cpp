/*
 * Picks the animations that stand for a character and turns one into a displayable object.
 */
#include "player/screens/QVPCharacterIcons.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "player/world/QVPAnimationObject.h"

namespace {

std::shared_ptr<QVModelComponentCharacterIcon> iconComponentOf(const QVModelAssetCharacter& character) {
    // The first icon component among the children wins; later ones are ignored.
    for (const QVModel::Pointer& child : character.children())
        if (auto icon = castModelKindOf<QVModelComponentCharacterIcon>(child)) return icon;
    return nullptr;
}

} // namespace

QVPCharacterIcons QVPCharacterIcons::of(const QVModelAssetCharacter& character) {
    QVPCharacterIcons icons;
    if (const auto component = iconComponentOf(character)) {
        icons.regular = component->getRegularIcon();
        icons.selected = component->getSelectedIcon();
        icons.locked = component->getLockedIcon();
    }
    // The fallback also applies when a component exists but has no regular icon. The selected and
    // locked icons have none and may stay null, so callers must check them.
    if (!icons.regular) icons.regular = character.getDefaultAnimation();
    return icons;
}

QVPAnimationObject* qvIconObject(const std::shared_ptr<QVModelAnimation>& icon) {
    // A null result is normal here, so callers must test it before adding it to a node.
    if (!icon || icon->frames().empty()) return nullptr;
    QVPAnimationObject* object = QVPAnimationObject::create(icon, nullptr, false);
    object->setWorldLayer(nullptr);
    return object;
}
