/*
 * Wraps a shared model in an autoreleased engine object, which shares its ownership.
 */
#include "player/screens/QVObjectModelHolder.h"

#include "model/QVModel.h"

QVObjectModelHolder* QVObjectModelHolder::create(std::shared_ptr<QVModel> model) {
    auto* holder = new QVObjectModelHolder(std::move(model));
    holder->autorelease();
    return holder;
}
