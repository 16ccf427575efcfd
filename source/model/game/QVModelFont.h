#pragma once

#include "model/QVAttributeInt.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"

#include <string>

namespace cocos2d {
class CCLabelBMFont;
}

// One bitmap font of the game, named after the model id.
class QVBaseModelFont : public QVModel {
public:
    explicit QVBaseModelFont(const std::string& name) : QVModel(name) {}
    QVBaseModelFont(const QVBaseModelFont& source) : QVModel(source) {}

    virtual std::string fontPath() const;

    // A new label of this font showing "0", left aligned and anchored at its
    // left middle; the caller holds its one reference. Null when the font
    // file is missing or unreadable.
    cocos2d::CCLabelBMFont* createLabel() const;

private:
    QVAttributeSlot<QVAttributeInt> mLineHeight{this, "Line Height"};
};

class QVModelFont : public QVModelClass<QVModelFont, QVBaseModelFont> {
public:
    static constexpr const char* kClassName = "QVModelFont";
    static constexpr const char* kDefaultName = "Default Font";

    using QVModelClass::QVModelClass;
};
