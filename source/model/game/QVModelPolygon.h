#pragma once

#include "model/QVModelClass.h"

#include "CCGeometry.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

// The collision shape of an asset or object: an outline in its owner's scene
// points and a one-way collision vector. It makes the Box2D fixtures of the
// runtime objects, at 20 scene points to a physics unit with y flipped.
class QVModelPolygon : public QVModelClass<QVModelPolygon, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelPolygon";
    static constexpr const char* kDefaultName = "";
    // Box2D takes at most this many vertices, and packs keep no more.
    static constexpr int kMaxVertices = b2_maxPolygonVertices;

    explicit QVModelPolygon(const std::string& name);
    QVModelPolygon(const QVModelPolygon& source);

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    void unpack(const QVPackMap& map) override;
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override;
    cocos2d::CCDictionary* saveToDictionary() const override;

    virtual void addPoint(const cocos2d::CCPoint& point, bool silent = false);
    // At the index equal to the count it appends without a notice.
    virtual void insertPoint(int index, const cocos2d::CCPoint& point, bool silent = false);
    virtual void removePoint(int index, bool silent = false);
    virtual void setPoint(int index, const cocos2d::CCPoint& point, bool silent = false);
    virtual bool isConvex() const;
    // Appends the corners of a box centred on minus the offset.
    virtual void makeBox(const cocos2d::CCSize& size, const cocos2d::CCPoint& offset, bool silent = false);

    bool isEmpty() const { return mPoints.empty(); }
    int pointCount() const { return static_cast<int>(mPoints.size()); }
    void clearPoints(bool silent = false);
    // (0, 0) for an index outside the list.
    cocos2d::CCPoint pointAt(int index) const;
    cocos2d::CCPoint getOneWayCollisionVector() const { return mOneWayCollisionVector; }

    // True when two of the first eight points are closer than 0.05 units.
    static bool hasNearDuplicatePoints(const std::vector<b2Vec2>& points);
    // Whether createFixtureDef gives a shape at that scale.
    bool isValidAt(float scaleX, float scaleY) const;
    // Box2D's default definition with a new shape, owned by the caller, or
    // with none when the outline cannot make one.
    b2FixtureDef createFixtureDef(float scaleX, float scaleY) const;

protected:
    // Physics units per scene point.
    static constexpr float kPhysicsScale = 0.05f;

    // The shape of this kind over the scaled points (at least one), or null.
    virtual std::unique_ptr<b2Shape> makeShape(const std::vector<b2Vec2>& points, float scaleX) const;
    // Finite and small enough that Box2D's mass and bounds stay finite.
    static bool isUsable(float physicsValue);
    void notifyUnlessSilent(bool silent);

private:
    std::vector<b2Vec2> physicsPoints(float scaleX, float scaleY) const;
    std::unique_ptr<b2Shape> shapeAt(float scaleX, float scaleY) const;
    bool isIndexInList(int index) const { return index >= 0 && index < pointCount(); }

    std::vector<cocos2d::CCPoint> mPoints;
    cocos2d::CCPoint mOneWayCollisionVector;
};
