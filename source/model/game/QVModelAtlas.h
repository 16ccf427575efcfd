/*
 * Declares a sprite atlas model that owns its size attributes and names its two files. Both path
 * methods are virtual, so a derived model can point to other files.
 */
#pragma once

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"
#include "model/game/QVFramedModel.h"
#include "model/game/QVModelSprite.h"

#include <string>

// A sprite atlas of the game: its image and frame list are named after the
// model id; its sprite children are its frames.
class QVBaseModelAtlas : public QVFramedModel<QVModelSprite, castModel<QVModelSprite>> {
public:
    explicit QVBaseModelAtlas(const std::string& name) : QVFramedModel(name) {}
    // The attributes below are built anew with this copy as owner, since the initializer list
    // names just the base.
    QVBaseModelAtlas(const QVBaseModelAtlas& source) : QVFramedModel(source) {}

    virtual std::string imagePath() const;
    virtual std::string plistPath() const;

private:
    // Starts at 2048 and carries a clamping range of 128 to 4096, the same as the height.
    QVAttributeSlot<QVAttributeFloat> mWidth{this, "width", qvDefault(2048.0f),
                                             qvClampedRange(128.0f, 4096.0f)};
    QVAttributeSlot<QVAttributeFloat> mHeight{this, "height", qvDefault(2048.0f),
                                              qvClampedRange(128.0f, 4096.0f)};
    QVAttributeSlot<QVAttributeFloat> mPadding{this, "padding", qvDefault(4.0f)};
};

class QVModelAtlas : public QVModelClass<QVModelAtlas, QVBaseModelAtlas> {
public:
    static constexpr const char* kClassName = "QVModelAtlas";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
