#pragma once

#include "CCNotificationCenter.h"
#include "CCString.h"
#include "ObjectButtonFixture.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "player/QVAdController.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPSwitchStateTable.h"

#include <functional>
#include <memory>
#include <string>

// Buttons of every kind on the keyed screen, which is also their target,
// with empty scores, lock states and switch states and the saved progress
// in a temporary folder.
class ButtonKindFixture : public ObjectButtonFixture {
protected:
    void SetUp() override {
        ObjectButtonFixture::SetUp();
        QVPScreenController::shared().reset();
        QVPScoreStore::clear();
        QVPLockStateTable::clear();
        QVPSwitchStateTable::clear();
        QVPSettingsController::setProgressReady(true);
    }

    void TearDown() override {
        QVPSettingsController::setProgressReady(false);
        QVPScreenController::shared().reset();
        QVPScoreStore::clear();
        QVPLockStateTable::clear();
        QVPSwitchStateTable::clear();
        QVAdController::destroyInstance();
        ObjectButtonFixture::TearDown();
    }

    // A model of the class showing frame 0 at the origin.
    template <class Model>
    static std::shared_ptr<Model> kindModel(const std::shared_ptr<QVModelSpriteContainer>& image) {
        const auto model = Model::create();
        model->setImage(image);
        model->setStickToEdge(false);
        return model;
    }
    template <class Model> std::shared_ptr<Model> kindModel() const { return kindModel<Model>(container(0)); }

    // The button made for the model, on the screen, as the given kind.
    template <class Kind> Kind* place(const std::shared_ptr<QVBaseModelObjectButton>& model) {
        QVPObjectButton* button = QVPObjectButton::create(model, screen);
        if (button) screen->addChild(button);
        return dynamic_cast<Kind*>(button);
    }

    static QVPScoreRecord<int32_t>& globalCoins() { return QVPScoreStore::getWorldScores("").coins; }
    static void setGlobalCoins(int32_t coins) {
        globalCoins().current = coins;
        globalCoins().total = coins;
    }

    // A store reports the purchase of the product.
    static void postPurchaseComplete(const std::string& productId) {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "inAppPurchase_complete", cocos2d::CCString::create(productId));
    }

    // The saved text of the key, as the last save left it.
    static std::string saved(const std::string& key) {
        return QVPSettingsController::readString(QVPSettingsController::keyPrefix(""), key);
    }

    // What the action wrote to the debug log.
    static std::string logOf(const std::function<void()>& action) {
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    TemporaryFolder saves;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", saves.path().string()};
};
