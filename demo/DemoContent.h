#pragma once

#include "model/QVModel.h"
#include "packagewriter/PixelImage.h"

#include "CCGeometry.h"

#include <memory>
#include <string>
#include <vector>

class QVModelAtlas;
class QVModelFont;
class QVModelObject;
class QVModelObjectButton;
class QVModelObjectLabel;
class QVModelScreen;
class QVModelSound;
class QVModelSprite;
class QVModelSpriteContainer;

// The demo's models in the order they are made, with the media they need:
// every image frame goes into the one atlas, every sound is a file of its own.
class DemoContent {
public:
    struct Frame {
        std::shared_ptr<QVModelSprite> sprite;
        PixelImage image;
    };
    struct Sound {
        std::shared_ptr<QVModelSound> model;
        std::string bytes;
    };
    // A media file that no model writes, by its path in the package.
    struct File {
        std::string path;
        std::string bytes;
    };

    DemoContent();

    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> model) {
        mModels.push_back(model);
        return model;
    }

    // An image of the frames, shown at 30 frames a second times the speed.
    std::shared_ptr<QVModelSpriteContainer> addImage(const std::string& name, const std::vector<PixelImage>& frames,
                                                     float animationSpeed = 1);
    std::shared_ptr<QVModelSound> addSound(const std::string& name, std::string bytes);
    void addFile(std::string path, std::string bytes) { mFiles.push_back({std::move(path), std::move(bytes)}); }

    const QVModel::List& models() const { return mModels; }
    const std::vector<Frame>& frames() const { return mFrames; }
    const std::vector<Sound>& sounds() const { return mSounds; }
    const std::vector<File>& files() const { return mFiles; }
    const std::shared_ptr<QVModelFont>& font() const { return mFont; }
    const std::shared_ptr<QVModelAtlas>& atlas() const { return mAtlas; }
    // The sound every button makes when it is pressed.
    const std::shared_ptr<QVModelSound>& clickSound() const { return mClickSound; }

private:
    QVModel::List mModels;
    std::vector<Frame> mFrames;
    std::vector<Sound> mSounds;
    std::vector<File> mFiles;
    std::shared_ptr<QVModelFont> mFont;
    std::shared_ptr<QVModelAtlas> mAtlas;
    std::shared_ptr<QVModelSound> mClickSound;
};

// Enumerations have no setter: they take their value as the dictionary form carries it.
void setEnum(QVModel& model, const char* name, int value);

template <class A, class V> void set(QVModel& model, const char* name, const V& value) {
    model.template attribute<A>(name)->setValue(value, true);
}

// A screen model of that key, with its open and close animation lengths in frames.
std::shared_ptr<QVModelScreen> addScreen(DemoContent& content, const std::string& key, int openFrames = 15,
                                         int closeFrames = 10);

// A text in the demo's font, centred at that place of the screen.
std::shared_ptr<QVModelObjectLabel> addLabel(DemoContent& content, QVModelScreen& screen, const std::string& text,
                                             cocos2d::CCPoint position, float scale = 1);

// A button with its caption drawn on it and the click sound. It slides in
// from the left while the screen opens and fades out while it closes.
// Navigation buttons take the name of the port they follow.
std::shared_ptr<QVModelObjectButton> addButton(DemoContent& content, QVModelScreen& screen, const std::string& name,
                                               const std::string& action, cocos2d::CCPoint position);
