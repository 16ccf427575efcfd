/*
 * Registers one banner network and names it in the platform's network order. The two functions are
 * separate steps: the first adds the SDK model while content is being made, the second loads the
 * order into the general settings later, once ids are settled. They are tied together by the
 * network id and the platform name.
 */
#include "DemoAdvertising.h"

#include "DemoContent.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSdk.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <string>

namespace {

// The platform name the advertising controller derives from the desktop's store.
const char kPlatform[] = "Unknown";
// Used for both the SDK model and the order; the two must be equal for the order to name this
// network.
const char kNetworkId[] = "demo-banners";

} // namespace

void addAdNetwork(DemoContent& content) {
    auto sdk = content.add(QVModelSdk::create());
    set<QVAttributeString>(*sdk, "GroupId", std::string("ads"));
    set<QVAttributeString>(*sdk, "SdkId", std::string(kNetworkId));
    set<QVAttributeString>(*sdk, "DisplayName", std::string("Demo Banners"));
    set<QVAttributeString>(*sdk, "Platform", std::string(kPlatform));
    set<QVAttributeString>(*sdk, "SupportedFormats", std::string("Banner"));
    QVModelGeneralSettings::shared()->addChild(sdk, true);
}

void setAdNetworkOrder() {
    QVModelGeneralSettings& settings = *QVModelGeneralSettings::shared();
    auto* values = cocos2d::CCDictionary::create();
    // The order is a single id because there is one network.
    values->setObject(cocos2d::CCString::create(kNetworkId), "adNetworkOrder");
    auto* platforms = cocos2d::CCDictionary::create();
    platforms->setObject(values, kPlatform);
    // Only the id and the platform values: every other attribute stays.
    auto* dictionary = cocos2d::CCDictionary::create();
    // The settings' present id is passed back in, so loading leaves it unchanged.
    dictionary->setObject(cocos2d::CCString::create(std::to_string(settings.id())), "id");
    dictionary->setObject(platforms, "platformSpecificValues");
    settings.loadFromDictionary(dictionary);
}
