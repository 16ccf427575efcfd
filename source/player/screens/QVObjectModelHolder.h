#pragma once

#include "CCObject.h"
#include "player/QVPModelHolding.h"

#include <memory>

class QVModel;

// A node's user object holding the model the node was made for, so that code
// holding only the node reaches the model. Releasing the holder releases the
// model.
class QVObjectModelHolder : public cocos2d::CCObject, public QVPModelHolding {
public:
    // A new autoreleased holder of the model.
    static QVObjectModelHolder* create(std::shared_ptr<QVModel> model);

    std::shared_ptr<QVModel> getHeldModel() const override { return mModel; }

private:
    explicit QVObjectModelHolder(std::shared_ptr<QVModel> model) : mModel(std::move(model)) {}

    std::shared_ptr<QVModel> mModel;
};
