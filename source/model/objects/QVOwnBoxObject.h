#pragma once

#include "model/game/QVModelPolygon.h"

#include "CCGeometry.h"

#include <memory>
#include <string>

// An object with a square collision box of its own around (0, 0) and a fixed
// size. The box is not stored in the model controller and never saved; both
// constructors make a new one unless a copy is handed the box to share.
template <class Parent, int BoxSide, int Size>
class QVOwnBoxObject : public Parent {
public:
    explicit QVOwnBoxObject(const std::string& name) : Parent(name), mOwnShape(makeBox()) {}
    QVOwnBoxObject(const QVOwnBoxObject& source) : Parent(source), mOwnShape(makeBox()) {}
    QVOwnBoxObject(const QVOwnBoxObject& source, std::shared_ptr<QVModelPolygon> sharedBox)
        : Parent(source), mOwnShape(std::move(sharedBox)) {}

    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return mOwnShape; }
    cocos2d::CCSize getSize(float) const override { return cocos2d::CCSize(Size, Size); }

private:
    static std::shared_ptr<QVModelPolygon> makeBox() {
        std::shared_ptr<QVModelPolygon> box = QVModelPolygon::create();
        box->makeBox(cocos2d::CCSize(BoxSide, BoxSide), cocos2d::CCPoint(0, 0));
        return box;
    }

    std::shared_ptr<QVModelPolygon> mOwnShape;
};
