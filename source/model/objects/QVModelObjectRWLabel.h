#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelObjectLabel.h"

#include "CCGeometry.h"

#include <string>

// A label in a text box that may wrap anywhere and reveal its text
// character by character; a text button advances it.
class QVBaseModelObjectRWLabel : public QVBaseModelObjectLabel {
public:
    explicit QVBaseModelObjectRWLabel(const std::string& name) : QVBaseModelObjectLabel(name) {
        setAlignment("kCCTextAlignmentLeft");
    }
    QVBaseModelObjectRWLabel(const QVBaseModelObjectRWLabel& source) : QVBaseModelObjectLabel(source) {}

    // The text box, not the calculated size.
    cocos2d::CCSize getSize(float) const override;
    // A custom text keeps its alignment here.
    std::string getAlignment() const override { return alignmentText(); }

    bool isWrapAnywhere() const { return mWrapAnywhere->value(); }
    bool isTypewriter() const { return mTypewriter->value(); }
    bool isLoopOnEnd() const { return mLoopOnEnd->value(); }
    float getTypewriterSpeed() const { return mTypewriterSpeed->value(); }

private:
    QVAttributeSlot<QVAttributeInt> mWidth{this, "Width"};
    QVAttributeSlot<QVAttributeInt> mHeight{this, "Height"};
    QVAttributeSlot<QVAttributeBool> mWrapAnywhere{this, "Wrap Anywhere"};
    QVAttributeSlot<QVAttributeBool> mTypewriter{this, "Typewriter"};
    QVAttributeSlot<QVAttributeFloat> mTypewriterSpeed{this, "Typewriter Speed"};
    QVAttributeSlot<QVAttributeBool> mLoopOnEnd{this, "Loop on end", qvDefault(true)};
};

class QVModelObjectRWLabel : public QVModelClass<QVModelObjectRWLabel, QVBaseModelObjectRWLabel> {
public:
    static constexpr const char* kClassName = "QVModelObjectRWLabel";
    static constexpr const char* kDefaultName = "Untitled";

    using QVModelClass::QVModelClass;
};
