#pragma once

#include "engine/MediaFolder.h"
#include "engine/SceneGraphTest.h"
#include "model/game/QVModelSprite.h"
#include "support/model/RecordingController.h"

#include "CCScene.h"
#include "CCSpriteFrameCache.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A fresh model store, a media folder as the resource root and a running
// director, as the player has them when it shows images.
class MediaModelTest : public SceneGraphTest {
protected:
    MediaModelTest() : controller(*RecordingController::install()) {}
    ~MediaModelTest() override { delete &controller; }

    void SetUp() override {
        SceneGraphTest::SetUp();
        director()->runWithScene(scene);
    }

    // Sprite models of sizes (10 + i) x (20 + i) and source sizes
    // (30 + i) x (40 + i), i counting from 0.
    std::vector<std::shared_ptr<QVModelSprite>> sprites(int count) const {
        std::vector<std::shared_ptr<QVModelSprite>> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(QVModelSprite::create());
            made.back()->attribute<QVAttributeSize>("Size")->setValue(cocos2d::CCSize(10 + i, 20 + i));
            made.back()->attribute<QVAttributeSize>("SourceSize")->setValue(cocos2d::CCSize(30 + i, 40 + i));
        }
        return made;
    }

    // An atlas of 10 x 10 frames side by side, named after the sprite models,
    // loaded into the sprite-frame cache as start-up loads the atlases.
    void loadAtlas(const std::vector<std::shared_ptr<QVModelSprite>>& frames) const {
        std::string entries;
        for (size_t i = 0; i < frames.size(); ++i) {
            entries += "<key>" + frames[i]->frameName() + "</key><dict><key>frame</key><string>{{" +
                       std::to_string(i * 10) +
                       ",0},{10,10}}</string><key>offset</key><string>{0,0}</string>"
                       "<key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>";
        }
        folder.writePng("data/atlases/atlas_ID1.png", std::max<int>(10, 10 * frames.size()), 10,
                        cocos2d::ccc4(255, 255, 255, 255));
        folder.writeAtlas("data/atlases/atlas_ID1.plist", 2, entries);
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            "data/atlases/atlas_ID1.plist");
    }

    RecordingController& controller;
    MediaFolder folder;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
};
