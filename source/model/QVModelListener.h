/*
 * Declares the callbacks that tell an observer about changes to a model, its attributes and its
 * children; all five are pure virtual, so a concrete listener must implement each one.
 */
#pragma once

#include <memory>

class QVBaseAttribute;
class QVModel;

// An observer of one model's changes.
class QVModelListener {
public:
    virtual ~QVModelListener() = default;

    virtual void modelChanged(const std::shared_ptr<QVModel>& model) = 0;
    virtual void attributeChanged(QVBaseAttribute* attribute, int kind) = 0;
    virtual void childAdded(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) = 0;
    virtual void childRemoved(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) = 0;
    virtual void childrenCleared(const std::shared_ptr<QVModel>& model) = 0;
};
