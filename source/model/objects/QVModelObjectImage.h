#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObject.h"

#include <memory>
#include <string>

// An object that shows one sprite container on a screen or in a world and
// may stick to a screen edge.
class QVBaseModelObjectImage : public QVModelObject {
public:
    explicit QVBaseModelObjectImage(const std::string& name) : QVModelObject(name) {}
    QVBaseModelObjectImage(const QVBaseModelObjectImage& source) : QVModelObject(source) {}

    // A renamed image renames its sprite container too.
    void attributeChanged(QVBaseAttribute* attribute, int kind) override;
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override { return mImage->value(); }

    const std::string& getEdgesToStick() const { return mEdgesToStick->value(); }
    float getAutohide() const { return mAutohide->value(); }
    bool isStickToEdge() const { return mStickToEdge->value(); }
    void setImage(const std::shared_ptr<QVModelSpriteContainer>& container) { mImage->setModel(container); }
    // Clamped; notifies only when the value changes.
    void setStickToEdge(bool stick) { mStickToEdge->setValue(stick); }

protected:
    QVAttributeSlot<QVAttributeSprite> mImage{this, "Image"};

private:
    QVAttributeSlot<QVAttributeFloat> mAutohide{this, "Autohide"};
    QVAttributeSlot<QVAttributeBool> mStickToEdge{this, "Stick To Edge", qvDefault(true)};
    QVAttributeSlot<QVAttributeStringList> mEdgesToStick{this, "Edge(s) To Stick", qvDefault("kStickToAutoEdge")};
};

class QVModelObjectImage : public QVModelClass<QVModelObjectImage, QVBaseModelObjectImage> {
public:
    static constexpr const char* kClassName = "QVModelObjectImage";
    static constexpr const char* kDefaultName = "Image";

    using QVModelClass::QVModelClass;
};
