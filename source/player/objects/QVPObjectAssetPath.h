#pragma once

#include "player/world/QVPObjectAsset.h"

#include <cstdint>
#include <memory>
#include <vector>

class QVModelObjectPath;

// An invisible path of a world. Objects that come within its search radius
// are captured as followers: their gravity goes, their own movement pauses,
// and every frame their body is pulled toward the next point of the path,
// optionally turning to face the way it goes. At the end a follower is let
// go (single play), sent back to the start (loop) or turned round
// (ping-pong). The path has no body and draws nothing; whenever it lets a
// follower go, for good or at its own end, the follower gets its gravity and
// activity back.
class QVPObjectAssetPath : public QVPObjectAsset {
public:
    enum PlayMode { kPlaySingle = 0, kPlayLoop = 1, kPlayPingPong = 2 };
    enum Affected { kAffectsAll = 0, kAffectsCharacters = 1, kAffectsAssets = 2 };
    // Nearer than this, in points, a follower has reached its target.
    static constexpr float kArrivalDistance = 20.0f;

    struct Follower {
        // Not retained: its destroy callback removes the entry.
        QVPObjectAsset* object;
        int32_t pointIndex;
        // In world-layer coordinates.
        cocos2d::CCPoint target;
        int direction;
    };

    explicit QVPObjectAssetPath(std::shared_ptr<QVModelObjectPath> model);
    // Autoreleased, switched off until its section stands.
    static QVPObjectAssetPath* create(std::shared_ptr<QVModelObjectPath> model);
    // Lets every follower go.
    ~QVPObjectAssetPath() override;
    QVPObjectAssetPath(const QVPObjectAssetPath&) = delete;
    QVPObjectAssetPath& operator=(const QVPObjectAssetPath&) = delete;

    // The object's update, then, while active in a world layer, capture and
    // one step of every follower.
    void update(float dt) override;
    void cleanup() override;
    // Dying lets every follower go.
    void setState(int state) override;
    // No body.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    void draw() override {}
    // A 40 x 40 square around the path's position and a 10 x 10 one at each point.
    cocos2d::CCRect boundingRect() override;

    // The path's position plus the point at that index; the position itself
    // outside the list.
    cocos2d::CCPoint pointAt(int32_t index) const;
    // Removes the object's entry; with restore the object gets its gravity,
    // activity and type bits back.
    void removeFollower(QVPObject* object, bool restore);

    const std::vector<Follower>& getFollowers() const { return mFollowers; }
    int getPlayMode() const { return mPlayMode; }
    int getAffected() const { return mAffected; }
    bool isDroppingStrays() const { return mDropStrays; }
    int32_t getObjectAssetId() const { return mObjectAssetId; }

private:
    const QVModelObjectPath& pathModel() const;
    void onFollowerDestroyed(QVPObject* object, QVPObject* other);
    void capture();
    bool mayCapture(QVPObjectAsset& object) const;
    void follow(QVPObjectAsset& object);
    // One frame of the entry; true when it is to be let go.
    bool step(Follower& follower);
    void steer(const Follower& follower, b2Body& body);
    // The follower reached its target; true when it is to be let go.
    bool arrive(Follower& follower, b2Body& body);
    bool reachedEnd(const Follower& follower) const;
    void restore(QVPObjectAsset& object);
    void releaseAll();

    std::vector<Follower> mFollowers;
    int mPlayMode = kPlaySingle;
    int mAffected = kAffectsAll;
    // Cleared for good at the first arrival of any follower.
    bool mDropStrays = true;
    int32_t mObjectAssetId = 0;
};
