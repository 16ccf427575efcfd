#include "support/model/StandInController.h"

StandInController* StandInController::install() {
    delete &QVModelController::shared();
    return new StandInController();
}

StandInController::StandInController() {
    registerClass(kFontClass, qvCreateModel<StandInFont>);
    registerClass(kScreenClass, qvCreateModel<StandInScreen>);
    registerClass(kLabelClass, qvCreateModel<StandInLabel>);
    registerClass(kLoadingBarClass, qvCreateModel<StandInLoadingBar>);
}
