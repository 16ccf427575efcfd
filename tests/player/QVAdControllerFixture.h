#pragma once

#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSdk.h"
#include "player/QVAdController.h"
#include "player/QVPSettingsController.h"
#include "support/model/ModelTest.h"

#include "CCDictionary.h"
#include "CCString.h"
#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"

#include <functional>
#include <string>

// A fresh advertising controller over general settings made in code, with
// the saved progress in a temporary folder.
class QVAdControllerTest : public ModelTest {
protected:
    QVAdControllerTest() {
        cocos2d::CCUserDefault::setGameName("Ad Controller Test");
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPSettingsController::shared()->setLastAdNetworkOrder("");
        // The saved progress may log as it is made.
        logOf([this] {
            ads();
            QVPSettingsController::shared();
        });
    }
    ~QVAdControllerTest() override {
        QVAdController::destroyInstance();
        QVPSettingsController::destroyInstance();
        QVModelGeneralSettings::destroyInstance();
        QVPSettingsController::shared()->setLastAdNetworkOrder("");
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    // The "Unknown" platform's "adNetworkOrder"; call before adding SDKs,
    // since the settings hand their last id to the store.
    void setDefaultOrder(const std::string& order) {
        cocos2d::CCDictionary* values = new cocos2d::CCDictionary();
        cocos2d::CCString* text = new cocos2d::CCString(order);
        values->setObject(text, "adNetworkOrder");
        text->release();
        cocos2d::CCDictionary* platforms = new cocos2d::CCDictionary();
        platforms->setObject(values, "Unknown");
        values->release();
        cocos2d::CCDictionary* record = new cocos2d::CCDictionary();
        record->setObject(platforms, "platformSpecificValues");
        platforms->release();
        settings->loadFromDictionary(record);
        record->release();
        controller.setIdCounter(1000);
    }

    // An "ads" SDK model of the "Unknown" platform delivering the formats.
    void addSdk(const std::string& sdkId, const std::string& formats,
                const std::string& platform = "Unknown") {
        const auto sdk = QVModelSdk::create();
        sdk->attribute<QVAttributeString>("GroupId")->setValue("ads");
        sdk->attribute<QVAttributeString>("SdkId")->setValue(sdkId);
        sdk->attribute<QVAttributeString>("Platform")->setValue(platform);
        sdk->attribute<QVAttributeString>("SupportedFormats")->setValue(formats);
        settings->addChild(sdk);
    }

    QVAdController& ads() { return *QVAdController::shared(); }

    // What the action wrote to the debug log.
    static std::string logOf(const std::function<void()>& action) {
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    TemporaryFolder folder;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.path().string()};
    const std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
};
