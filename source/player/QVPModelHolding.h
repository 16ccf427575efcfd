#pragma once

#include <memory>

class QVModel;

// An engine object that holds a model: a node's user object that tells which
// model the node was made for.
class QVPModelHolding {
public:
    virtual ~QVPModelHolding() = default;
    virtual std::shared_ptr<QVModel> getHeldModel() const = 0;
};
