#pragma once

#include "CCPoolManager.h"
#include "model/QVAnimationCurve.h"
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelSpriteContainer.h"
#include "player/QVPInputController.h"

#include <memory>
#include <vector>

// A running scene with five 10 × 10 image frames in the sprite-frame cache.
// Frames are ticked at 1/60 s, each followed by the autorelease drain.
class DisplayFixture : public MediaModelTest {
protected:
    static constexpr float kFrameTime = 1.0f / 60;

    void SetUp() override {
        MediaModelTest::SetUp();
        loadAtlas(frames);
    }

    void TearDown() override {
        QVPInputController::destroyInstance();
        MediaModelTest::TearDown();
    }

    void frame() const {
        director()->tick(kFrameTime);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // A window twice as wide crops the design area's top and bottom, so that
    // the edges to stick to lie inside it.
    void cropDesignArea() {
        view.setFrameSize(1136 * 2, 640);
        view.setDesignResolutionSize(1136, 640, cocos2d::kResolutionNoBorder);
    }

    // A container of the first count frames.
    std::shared_ptr<QVModelSpriteContainer> container(int count) const {
        const auto made = QVModelSpriteContainer::create();
        for (int i = 0; i < count; ++i) made->addChild(frames[i]);
        return made;
    }

    // The attribute runs from 0 to value over one second in that state.
    static void animate(QVBaseAttribute* attribute, int state, float value) {
        auto* curve = new QVAnimationCurve;
        curve->addPoint(0, 0);
        curve->addPoint(value, 1);
        attribute->setAnimations({curve}, state);
    }

    const std::vector<std::shared_ptr<QVModelSprite>> frames = sprites(5);
};
