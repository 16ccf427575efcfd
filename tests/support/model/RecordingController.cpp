/*
 * Writes one line of text for each model or attribute notice and then hands the notice to the base
 * controller, so the store works as usual while a test reads the log. The line goes in first, so
 * notices raised during the base call come after it.
 */
#include "support/model/RecordingController.h"

RecordingController* RecordingController::install() {
    delete &QVModelController::shared();
    return new RecordingController();
}

void RecordingController::modelAdded(const QVModel::Pointer& model) {
    notices.push_back("modelAdded " + describe(model));
    QVModelController::modelAdded(model);
}

void RecordingController::modelRemoved(const QVModel::Pointer& model) {
    notices.push_back("modelRemoved " + describe(model));
    QVModelController::modelRemoved(model);
}

void RecordingController::modelChanged(const QVModel::Pointer& model) {
    notices.push_back("modelChanged " + describe(model));
    QVModelController::modelChanged(model);
}

void RecordingController::attributeChanged(QVBaseAttribute* attribute, int kind) {
    notices.push_back("attributeChanged " + describe(attribute) + " " + std::to_string(kind));
    QVModelController::attributeChanged(attribute, kind);
}
