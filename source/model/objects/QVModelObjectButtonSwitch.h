#pragma once

#include "model/objects/QVModelObjectButton.h"

#include <string>

// A button whose press and release go to the input controller; the move and
// ghost-jump behaviours recognise it by its exact type.
class QVModelObjectButtonSwitch : public QVModelClass<QVModelObjectButtonSwitch, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonSwitch";
    static constexpr const char* kDefaultName = "Switch Button";

    explicit QVModelObjectButtonSwitch(const std::string& name) : QVModelClass(name) {
        setActionSilently("kInputControllerActionButton");
    }
};
