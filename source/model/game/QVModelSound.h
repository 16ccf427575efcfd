/*
 * Gives a sound model its file path, worked out from the id at each call instead of being stored.
 */
#pragma once

#include "model/QVModelClass.h"

#include <string>

// One sound file of the game, named after the model id.
class QVBaseModelSound : public QVModel {
public:
    explicit QVBaseModelSound(const std::string& name) : QVModel(name) {}
    QVBaseModelSound(const QVBaseModelSound& source) : QVModel(source) {}

    // getPath goes through this virtual method, so an override changes both results.
    virtual std::string soundPath() const;
    std::string getPath() const { return soundPath(); }
};

class QVModelSound : public QVModelClass<QVModelSound, QVBaseModelSound> {
public:
    static constexpr const char* kClassName = "QVModelSound";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
