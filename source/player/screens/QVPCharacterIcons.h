#pragma once

#include <memory>

class QVModelAnimation;
class QVModelAssetCharacter;
class QVPAnimationObject;

// The animations that show a character in selectors and unlock buttons: the
// icons of its icon component, the regular one falling back to the
// character's "Default Animation".
struct QVPCharacterIcons {
    std::shared_ptr<QVModelAnimation> regular;
    std::shared_ptr<QVModelAnimation> selected;
    std::shared_ptr<QVModelAnimation> locked;

    static QVPCharacterIcons of(const QVModelAssetCharacter& character);
};

// A new autoreleased animation object of the icon, outside any world layer;
// null for no animation or one without frames.
QVPAnimationObject* qvIconObject(const std::shared_ptr<QVModelAnimation>& icon);
