#pragma once

#include "engine/SceneGraphTest.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/objects/QVModelObjectImage.h"
#include "support/model/RecordingController.h"

#include <box2d/box2d.h>

#include <memory>

// Runtime objects over models built in code: a fresh model controller and a
// director with a 1136 × 640 view for each test, and a Box2D world without
// gravity.
class ObjectFixture : public SceneGraphTest {
protected:
    ObjectFixture() : controller(*RecordingController::install()) {}
    ~ObjectFixture() override { delete &controller; }

    // An animation of one image frame of 100 × 100 points (an image without
    // a picture has that size).
    static std::shared_ptr<QVModelAnimation> oneFrameAnimation() {
        const auto animation = QVModelAnimation::create();
        animation->addChild(QVModelObjectImage::create());
        return animation;
    }

    // An obstacle asset with a 40 × 20 box as its collision shape and, when
    // asked, a one-frame idle animation.
    static std::shared_ptr<QVModelAssetObstacle> obstacle(bool withIdleAnimation) {
        const auto asset = QVModelAssetObstacle::create();
        asset->setCollisionShapeBox(cocos2d::CCSize(40, 20), cocos2d::CCPoint(0, 0));
        if (withIdleAnimation) asset->setIdleAnimation(oneFrameAnimation());
        return asset;
    }

    RecordingController& controller;
    b2World world{b2Vec2(0, 0)};
};
