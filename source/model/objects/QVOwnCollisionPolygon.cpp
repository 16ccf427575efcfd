/*
 * Fills a shape slot with the result of its own create call.
 */
#include "model/objects/QVOwnCollisionPolygon.h"

#include "model/game/QVModelPolygon.h"

void QVOwnCollisionPolygon::link(QVAttributeShape& shape) {
    shape.setValue(QVModelPolygon::create());
}
