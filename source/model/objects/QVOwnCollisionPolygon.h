#pragma once

#include "model/QVAttributeShape.h"
#include "model/store/QVModelController.h"

// The collision polygon that a component makes for itself, standing in until
// the game's connections link the shape drawn for it.
class QVOwnCollisionPolygon {
public:
    // Setup step of the shape slot: links a new polygon with an empty name,
    // not stored, with a notice.
    static void link(QVAttributeShape& shape);

    // Runs the connections load; when it links another polygon, the one
    // linked before leaves the store, so that no orphan stays there.
    template <class Load> static void replaceOnLoad(const QVAttributeShape& shape, Load load) {
        const QVModel::Pointer kept = shape.linkedModel();
        load();
        if (shape.linkedModel() != kept) {
            QVModelController::shared().removeModel(kept);
        }
    }
};
