/*
 * Keeps a running count of character children beside the child list, so reading the count walks no
 * children.
 */
#include "model/objects/QVModelObjectGroup.h"

#include "model/objects/QVModelObjectAssetCharacter.h"

void QVBaseModelObjectGroup::childAdded(const Pointer& child) {
    QVModelObject::childAdded(child);
    if (castModel<QVModelObjectAssetCharacter>(child)) {
        ++mCharacterCount;
    }
}

void QVBaseModelObjectGroup::childRemoved(const Pointer& child) {
    QVModelObject::childRemoved(child);
    if (castModel<QVModelObjectAssetCharacter>(child)) {
        --mCharacterCount;
    }
}

void QVBaseModelObjectGroup::childrenCleared() {
    QVModelObject::childrenCleared();
    // No child is passed in here, so the count is reset as a whole.
    mCharacterCount = 0;
}
