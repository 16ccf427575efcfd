#pragma once

#include "model/QVAttribute.h"

// Names the emitters of a particles object; the emitters themselves are the
// particles model's children, so the attribute holds nothing.
class QVAttributeParticlesEmitters : public QVAttributeClass<QVAttributeParticlesEmitters, QVAttribute> {
public:
    static constexpr const char* kClassName = "QVAttributeParticlesEmitters";

    using QVAttributeClass::QVAttributeClass;
};
