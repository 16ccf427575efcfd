#pragma once

#include "CCUserDefault.h"
#include "TouchFixture.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelFont.h"
#include "model/objects/QVModelObjectCharacterSelector.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVAdController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPObjectCharacterSelector.h"

#include <functional>
#include <memory>
#include <string>

// Stored characters shown by their default animation, and a selector at the
// centre of the 1136 × 640 design whose touch area is 800 × 200 units, with
// labels in the fixture font, a one-frame unlock button and a one-frame
// suggestion. The saved progress is ready and saves into a temporary folder.
class CharacterSelectorFixture : public TouchFixture {
protected:
    static constexpr float kCentreX = 568;
    static constexpr float kCentreY = 320;

    void SetUp() override {
        TouchFixture::SetUp();
        folder.writeFont(font->fontPath());
        // The store of an earlier test's folder must not answer here.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPScoreStore::clear();
        QVPSettingsController::setProgressReady(true);
    }
    void TearDown() override {
        QVPSettingsController::setProgressReady(false);
        QVPSettingsController::destroyInstance();
        QVAdController::destroyInstance();
        QVPScoreStore::clear();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        TouchFixture::TearDown();
    }

    // A stored character sold by the method at the price.
    std::shared_ptr<QVModelAssetCharacter> character(const std::string& method, float price = 0,
                                                     const std::string& name = "") {
        const auto made = controller.createModel<QVModelAssetCharacter>();
        made->setName(name);
        made->attribute<QVAttributeStringList>("Purchase Method")->setValue(method);
        made->attribute<QVAttributeFloat>("Price")->setValue(price);
        made->attribute<QVAttributeAnimation>("Default Animation")->setValue(animation());
        return made;
    }

    // An animation of one image frame of the first fixture frame.
    std::shared_ptr<QVModelAnimation> animation() const {
        const auto image = QVModelObjectImage::create();
        image->setImage(container(1));
        image->setStickToEdge(false);
        const auto made = QVModelAnimation::create();
        made->addChild(image);
        return made;
    }

    std::shared_ptr<QVModelObjectCharacterSelector> selectorModel(float spread = 200) const {
        const auto model = QVModelObjectCharacterSelector::create();
        model->setPosition(cocos2d::CCPoint(kCentreX, kCentreY));
        model->attribute<QVAttributePoint>("Scale")->setValue(cocos2d::CCPoint(8, 2));
        model->attribute<QVAttributeFloat>("Spread")->setValue(spread);
        model->attribute<QVAttributeStringList>("Label Name")->setValue(std::to_string(font->id()));
        model->attribute<QVAttributeAnimation>("Unlock Button")->setValue(animation());
        model->attribute<QVAttributeAnimation>("Unlock Suggestion")->setValue(animation());
        return model;
    }

    // The selector of the model in the running scene.
    QVPObjectCharacterSelector* place(const std::shared_ptr<QVModelObjectCharacterSelector>& model) {
        QVPObjectCharacterSelector* selector = QVPObjectCharacterSelector::create(model);
        scene->addChild(selector);
        return selector;
    }
    QVPObjectCharacterSelector* place(float spread = 200) { return place(selectorModel(spread)); }

    // Out of the scene and the touch dispatcher, as its screen takes it.
    void remove(QVPObjectCharacterSelector* selector) const {
        director()->getTouchDispatcher()->removeDelegate(selector);
        selector->removeFromParent();
    }

    // A tap at that offset from the selector's centre.
    void tap(float dx) {
        begin(kCentreX + dx, kCentreY);
        end(kCentreX + dx, kCentreY);
    }

    // The saved progress as a new run reads it.
    static QVPSettingsController& reloaded() {
        QVPSettingsController::destroyInstance();
        settings().load();
        return settings();
    }

    static void updates(QVPObjectCharacterSelector* selector, int count) {
        for (int i = 0; i < count; ++i) selector->update(kFrameTime);
    }

    static QVPSettingsController& settings() { return *QVPSettingsController::shared(); }
    static QVPScoreRecord<int32_t>& globalCoins() { return QVPScoreStore::getWorldScores("").coins; }
    static void setGlobalCoins(int32_t coins) {
        globalCoins().current = coins;
        globalCoins().total = coins;
    }

    // What the action wrote to the debug log.
    static std::string logOf(const std::function<void()>& action) {
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
    TemporaryFolder saves;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", saves.path().string()};
};
