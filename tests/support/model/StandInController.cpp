#include "support/model/StandInController.h"

StandInController* StandInController::install() {
    delete &QVModelController::shared();
    return new StandInController();
}

bool StandInController::isStandIn(const QVModel& model) {
    const QVTypeId type = model.typeId();
    // An exact match on the model's own type id, not a kind-of test.
    return type == StandInFont::staticTypeId() || type == StandInLabel::staticTypeId() ||
           type == StandInLoadingBar::staticTypeId();
}

StandInController::StandInController() {
    registerClass(kFontClass, qvCreateModel<StandInFont>);
    registerClass(kLabelClass, qvCreateModel<StandInLabel>);
    registerClass(kLoadingBarClass, qvCreateModel<StandInLoadingBar>);
}
