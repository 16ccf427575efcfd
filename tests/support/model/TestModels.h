#pragma once

#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVModelClass.h"
#include "support/model/StandIn.h"
#include "support/model/TestNumberAttribute.h"

class QVModelGeneralSettings;

// A small model class tree in the shape of the game's model classes:
//   QVModel <- TestModelPlain <- TestBaseModelShape (attributes, no identity)
//           <- TestModelShape <- TestModelSquare (retitles "Width" to "Side")
class TestModelPlain : public QVModelClass<TestModelPlain, QVModel> {
public:
    static constexpr const char* kClassName = "TestModelPlain";
    static constexpr const char* kDefaultName = "Plain";

    using QVModelClass::QVModelClass;
};

class TestBaseModelShape : public TestModelPlain {
public:
    explicit TestBaseModelShape(const std::string& name) : TestModelPlain(name) {}
    TestBaseModelShape(const TestBaseModelShape& source) : TestModelPlain(source) {}

    int getWidth() const { return mWidth->value(); }
    void setWidth(int width) { mWidth->setValue(width); }
    int getDepth() const { return mDepth->value(); }
    const std::string& getLabel() const { return mLabel->value(); }

protected:
    QVAttributeSlot<TestNumberAttribute> mWidth{this, "Width", qvRange(0, 100), qvDefault(10)};
    QVAttributeSlot<TestNumberAttribute> mDepth{this, "Depth", QVAttributeFlags{1}, qvMayBeEmpty(), qvDefault(-3)};
    QVAttributeSlot<QVAttributeString> mLabel{this, "Label", qvDefault(std::string("none"))};
};

class TestModelShape : public QVModelClass<TestModelShape, TestBaseModelShape> {
public:
    static constexpr const char* kClassName = "TestModelShape";
    static constexpr const char* kDefaultName = "Shape";

    using QVModelClass::QVModelClass;
};

class TestModelSquare : public QVModelClass<TestModelSquare, TestModelShape> {
public:
    static constexpr const char* kClassName = "TestModelSquare";
    static constexpr const char* kDefaultName = "Square";

    explicit TestModelSquare(const std::string& name);
    TestModelSquare(const TestModelSquare& source);
};

// Answers the type id of the general settings class, which is never a child.
using TestModelGeneralSettings = StandIn<QVModelGeneralSettings>;
