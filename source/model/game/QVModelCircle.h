#pragma once

#include "model/game/QVModelPolygon.h"

// A circle given by two points: point 0 is the centre, point 1 a point on the rim.
class QVModelCircle : public QVModelClass<QVModelCircle, QVModelPolygon> {
public:
    static constexpr const char* kClassName = "QVModelCircle";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    QVModelCircle(const QVModelCircle& source) : QVModelClass(source) {}

    // Takes points only while fewer than two are held.
    void addPoint(const cocos2d::CCPoint& point, bool silent = false) override;
    // An empty circle gets the centre (0, 0) and the rim (30, 0); index and point are ignored.
    void insertPoint(int index, const cocos2d::CCPoint& point, bool silent = false) override;
    // Removes both points, whatever the index.
    void removePoint(int index, bool silent = false) override;
    // Moving the centre moves the rim with it, so the radius stays.
    void setPoint(int index, const cocos2d::CCPoint& point, bool silent = false) override;
    bool isConvex() const override { return true; }
    // Centre minus the offset, radius a fifth of width plus height (30 for no size).
    void makeBox(const cocos2d::CCSize& size, const cocos2d::CCPoint& offset, bool silent = false) override;

    // 0 when empty; with one point, that point's distance from (0, 0).
    float radius() const;

protected:
    std::unique_ptr<b2Shape> makeShape(const std::vector<b2Vec2>& points, float scaleX) const override;
};
