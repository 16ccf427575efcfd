/*
 * Declares a listener whose overrides all append to a single log, so notices of different sorts
 * keep their order among each other.
 */
#pragma once

#include "model/QVModelListener.h"
#include "support/model/NoticeLog.h"

// A model listener that writes down every notice it hears.
class RecordingListener : public QVModelListener {
public:
    void modelChanged(const std::shared_ptr<QVModel>& model) override;
    void attributeChanged(QVBaseAttribute* attribute, int kind) override;
    void childAdded(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) override;
    void childRemoved(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) override;
    void childrenCleared(const std::shared_ptr<QVModel>& model) override;

    // Grows with every notice; nothing in this class empties it.
    NoticeLog notices;
};
