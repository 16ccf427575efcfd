#pragma once

#include "model/QVBaseAttributeEnum.h"

// What one edge of the object frame does to a movement that meets it; other
// values act as open.
enum QVObjectFrameEdgeState : int32_t {
    QVObjectFrameEdgeStateOpen = 0,
    QVObjectFrameEdgeStateBlocking = 1,
    QVObjectFrameEdgeStateDeadly = 2,
};

class QVAttributeFrameEdgeState
    : public QVAttributeClass<QVAttributeFrameEdgeState, QVBaseAttributeEnum<QVObjectFrameEdgeState>> {
public:
    static constexpr const char* kClassName = "QVAttributeFrameEdgeState";

    using QVAttributeClass::QVAttributeClass;
};
