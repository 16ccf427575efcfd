#pragma once

#include "model/objects/QVModelObjectButton.h"

#include <string>

// Advances a typewriter label; its press goes to the input controller.
class QVModelObjectButtonRWText : public QVModelClass<QVModelObjectButtonRWText, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonRWText";
    static constexpr const char* kDefaultName = "Text Button";

    explicit QVModelObjectButtonRWText(const std::string& name) : QVModelClass(name) {
        setActionSilently("kInputControllerActionButton");
    }
};
