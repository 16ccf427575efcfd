#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObject.h"

#include "CCGeometry.h"

#include <string>

namespace cocos2d {
class CCLabelBMFont;
}

// A bitmap-font text on a screen or in a world: a score, the loading
// counter, a count of characters, the start section's name or a custom text.
class QVBaseModelObjectLabel : public QVModelObject {
public:
    explicit QVBaseModelObjectLabel(const std::string& name) : QVModelObject(name) {}
    QVBaseModelObjectLabel(const QVBaseModelObjectLabel& source) : QVModelObject(source) {}

    cocos2d::CCSize getSize(float) const override { return mCalculatedSize->value(); }
    // "kCCTextAlignment..." text: a custom text is always centred.
    virtual std::string getAlignment() const;

    const std::string& getAction() const { return mAction->value(); }
    const std::string& getAmount() const { return mAmount->value(); }
    const std::string& getText() const { return mText->value(); }
    int getScoreModifier() const { return mScoreModifier->value(); }
    bool isStickToEdge() const { return mStickToEdge->value(); }
    const std::string& getEdgesToStick() const { return mEdgesToStick->value(); }
    const std::string& getWorld() const { return mWorld->value(); }
    const std::string& getScoreType() const { return mScoreType->value(); }
    float getAutohide() const { return mAutohide->value(); }
    // The engine's alignment: 0 left, 2 right, 1 for any other text.
    int getTextAlignment() const;
    // A new label of the "Font" font, anchored by the alignment, with the
    // tracking and the text the "Action" shows at once; the caller holds
    // its one reference. Null without a readable font.
    cocos2d::CCLabelBMFont* createLabel() const;

protected:
    const std::string& alignmentText() const { return mAlignment->value(); }
    void setAlignment(const std::string& alignment) { mAlignment->setValue(alignment); }

private:
    std::string initialText() const;

    QVAttributeSlot<QVAttributeStringList> mAction{this, "Action"};
    QVAttributeSlot<QVAttributeStringList> mWorld{this, "World"};
    QVAttributeSlot<QVAttributeStringList> mScoreType{this, "Score Type"};
    QVAttributeSlot<QVAttributeStringList> mAmount{this, "Amount"};
    QVAttributeSlot<QVAttributeInt> mScoreModifier{this, "Score Modifier"};
    QVAttributeSlot<QVAttributeStringList> mAlignment{this, "Alignment"};
    QVAttributeSlot<QVAttributeString> mText{this, "Text"};
    QVAttributeSlot<QVAttributeStringList> mFont{this, "Font"};
    QVAttributeSlot<QVAttributeFloat> mTracking{this, "Tracking"};
    QVAttributeSlot<QVAttributeBool> mStickToEdge{this, "Stick To Edge"};
    QVAttributeSlot<QVAttributeStringList> mEdgesToStick{this, "Edge(s) To Stick"};
    QVAttributeSlot<QVAttributeFloat> mAutohide{this, "Autohide"};
    QVAttributeSlot<QVAttributeSize> mCalculatedSize{this, "Calculated Size", qvDefault(cocos2d::CCSize(100, 100))};
};

class QVModelObjectLabel : public QVModelClass<QVModelObjectLabel, QVBaseModelObjectLabel> {
public:
    static constexpr const char* kClassName = "QVModelObjectLabel";
    static constexpr const char* kDefaultName = "Untitled";

    using QVModelClass::QVModelClass;
};
