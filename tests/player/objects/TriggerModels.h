#pragma once

#include "model/game/QVModelLevelSection.h"
#include "model/store/QVModelController.h"

#include "CCGeometry.h"

#include <memory>

// A stored trigger model (teleport, gatekeeper, screen jump) placed in the
// section at the position.
template <class Model>
std::shared_ptr<Model> placeTrigger(const std::shared_ptr<QVModelLevelSection>& section,
                                    const cocos2d::CCPoint& position) {
    const auto model = Model::create();
    QVModelController::shared().addModel(model, QVModelController::kAppend);
    model->setPosition(position);
    section->addChild(model, true);
    return model;
}
