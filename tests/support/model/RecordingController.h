#pragma once

#include "model/store/QVModelController.h"
#include "support/model/NoticeLog.h"

// A model controller that writes down its notices. Constructing one replaces
// the shared controller (the old one is deleted); it is the shared one until
// it is destroyed.
class RecordingController : public QVModelController {
public:
    static RecordingController* install();

    void modelAdded(const QVModel::Pointer& model) override;
    void modelRemoved(const QVModel::Pointer& model) override;
    void modelChanged(const QVModel::Pointer& model) override;
    void attributeChanged(QVBaseAttribute* attribute, int kind) override;

    NoticeLog notices;
};
