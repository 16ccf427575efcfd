#pragma once

#include "model/objects/QVModelObjectButton.h"

#include <string>

// Switches sound on and off; its two images are the looks of either state.
class QVModelObjectButtonSoundControl : public QVModelClass<QVModelObjectButtonSoundControl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonSoundControl";
    static constexpr const char* kDefaultName = "Audio Button";

    explicit QVModelObjectButtonSoundControl(const std::string& name) : QVModelClass(name) { retitleImages(); }
    QVModelObjectButtonSoundControl(const QVModelObjectButtonSoundControl& source) : QVModelClass(source) {
        retitleImages();
    }

private:
    void retitleImages() { QVModelClass::retitleImages("Sound is ON", "Sound is OFF"); }
};
