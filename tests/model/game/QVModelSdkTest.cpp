/*
 * Checks how an SDK model holds its attributes, tests for a format and turns two string maps into
 * init arguments, and how the general settings pick an SDK among their children. The tests set
 * attributes by name through small helpers and then read them back through the model's own
 * getters. Building arguments also writes to standard output, so that call goes through a helper
 * that captures the text and hands the resulting map back by reference.
 */
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSdk.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

using QVModelSdkTest = ModelTest;

using Arguments = std::map<std::string, std::string>;

// The name must belong to a string attribute of the model, because the lookup result is
// dereferenced at once.
void setText(QVModel& model, const char* name, const std::string& text) {
    model.attribute<QVAttributeString>(name)->setValue(text);
}

void setMap(QVModel& model, const char* name, const QVPackMap::StringMap& entries) {
    model.attribute<QVAttributeStringMap>(name)->setValue(entries);
}

// The lines written to standard output while building the arguments.
std::string argumentLines(const QVModelSdk& sdk, Arguments& arguments) {
    ::testing::internal::CaptureStdout();
    // The assignment replaces whatever the caller's map held, so no earlier entry survives. The
    // call has to sit between starting and reading the capture, or its lines would reach the test
    // output.
    arguments = sdk.buildInitArguments();
    return ::testing::internal::GetCapturedStdout();
}

// The lines of the entries in the map's own order.
std::string lines(const char* prefix, const QVPackMap::StringMap& entries) {
    std::string text;
    // Walking the same map type as the model keeps the expected text independent of how that type
    // orders its keys.
    for (const auto& [key, value] : entries) {
        text += prefix + key + " = " + value + "\n";
    }
    return text;
}

TEST_F(QVModelSdkTest, AttributesComeInTableOrderAndStartEmpty) {
    const auto sdk = QVModelSdk::create();
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : sdk->attributes()) {
        names.push_back(attribute->name());
    }
    // ElementsAre checks order and number as well as names, so adding or moving an attribute needs
    // a change here.
    EXPECT_THAT(names, ElementsAre("Name", "GroupId", "SdkId", "DisplayName", "Platform", "SupportedFormats",
                                   "ResourceStrings", "PrivacyPolicyUrl", "FieldMap", "IntegratorArgMap",
                                   "IsWrapperOnly"));
    for (const char* text : {"GroupId", "SdkId", "DisplayName", "Platform", "SupportedFormats", "ResourceStrings",
                             "PrivacyPolicyUrl"}) {
        SCOPED_TRACE(text);
        ASSERT_NE(sdk->attribute<QVAttributeString>(text), nullptr);
        EXPECT_EQ(sdk->attribute<QVAttributeString>(text)->value(), "");
        EXPECT_EQ(sdk->attribute<QVAttributeString>(text)->maxLength(), INT32_MAX);
    }
    ASSERT_NE(sdk->attribute<QVAttributeStringMap>("FieldMap"), nullptr);
    ASSERT_NE(sdk->attribute<QVAttributeStringMap>("IntegratorArgMap"), nullptr);
    EXPECT_FALSE(sdk->attribute<QVAttributeBool>("IsWrapperOnly")->value());
    EXPECT_EQ(sdk->className(), "QVModelSdk");
    EXPECT_EQ(sdk->name(), "");
}

TEST_F(QVModelSdkTest, ACopyAnswersWithTheSourceValues) {
    const auto sdk = QVModelSdk::create();
    setText(*sdk, "GroupId", "ads");
    setText(*sdk, "SdkId", "network");
    setText(*sdk, "Platform", "windows");
    setText(*sdk, "SupportedFormats", "Banner");
    setMap(*sdk, "FieldMap", {{"app", "7"}});

    const auto copy = QVModelSdk::createCopy(*sdk);
    EXPECT_NE(copy->id(), sdk->id());
    EXPECT_EQ(copy->getGroupId(), "ads");
    EXPECT_EQ(copy->getSdkId(), "network");
    EXPECT_EQ(copy->getPlatform(), "windows");
    EXPECT_TRUE(copy->supportsFormat("Banner"));
    Arguments arguments;
    // Only the arguments matter here; the returned text is dropped.
    argumentLines(*copy, arguments);
    EXPECT_THAT(arguments, ElementsAre(Pair("app", "7")));
    // The clone comes back as a general model pointer, so the successful cast shows that it kept
    // its class.
    EXPECT_TRUE(castModel<QVModelSdk>(sdk->clone(false, false)));
}

// A match must start where an item starts, but need not reach its end: "Reward" finds "Rewarded
// Video", while "Video" finds nothing. A space after a comma belongs to the item, so "
// Interstitial" does not begin with "Interstitial". An empty format is unsupported.
TEST_F(QVModelSdkTest, AFormatIsSupportedWhenAnItemBeginsWithIt) {
    const struct {
        const char* formats;
        const char* format;
        bool supported;
    } cases[] = {
        {"Banner,Interstitial,Rewarded Video", "Banner", true},
        {"Banner,Interstitial,Rewarded Video", "Interstitial", true},
        {"Banner,Interstitial,Rewarded Video", "Rewarded Video", true},
        {"Banner,Interstitial,Rewarded Video", "Reward", true},
        {"Banner,Interstitial,Rewarded Video", "Video", false},
        {"Banner,Interstitial,Rewarded Video", "", false},
        {"BannerAd", "Banner", true},
        {"Banner, Interstitial", "Interstitial", false},
        {"Ban,Banner", "Banner", false},
        {"Ban,Interstitial,Banner", "Banner", true},
        {"", "Banner", false},
    };
    const auto sdk = QVModelSdk::create();
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.formats) + " / " + test.format);
        setText(*sdk, "SupportedFormats", test.formats);
        EXPECT_EQ(sdk->supportsFormat(test.format), test.supported);
    }
}

// Key "a" is in both maps and keeps the field's value "1", yet the line "a = 2" is still expected
// in the output. Printing therefore does not show which value won.
TEST_F(QVModelSdkTest, InitArgumentsTakeFieldsFirstAndAnnounceEveryEntry) {
    const auto sdk = QVModelSdk::create();
    setMap(*sdk, "FieldMap", {{"a", "1"}});
    setMap(*sdk, "IntegratorArgMap", {{"a", "2"}, {"b", "3"}});

    Arguments arguments;
    EXPECT_EQ(argumentLines(*sdk, arguments),
              "add field: a = 1\n" +
                  lines("add integratorarg: ", sdk->attribute<QVAttributeStringMap>("IntegratorArgMap")->value()));
    EXPECT_THAT(arguments, ElementsAre(Pair("a", "1"), Pair("b", "3")));
}

TEST_F(QVModelSdkTest, NoMapsNoArgumentsAndNoOutput) {
    const auto sdk = QVModelSdk::create();
    // The stale entry proves that the result is a fresh, empty map and not one left untouched.
    Arguments arguments{{"stale", "x"}};
    EXPECT_EQ(argumentLines(*sdk, arguments), "");
    EXPECT_THAT(arguments, IsEmpty());
}

// The order of the children decides the result. A child of another class sits before the match and
// must be passed over, and the later twin of the match must not be returned. Comparison is
// case-sensitive: "Ads" finds its own child and "Net" finds none.
TEST_F(QVModelSdkTest, TheSettingsFindTheFirstNetworkChildWithAllThreeTexts) {
    const auto settings = QVModelGeneralSettings::shared();
    const auto make = [&](const char* platform, const char* group, const char* network) {
        const auto sdk = QVModelSdk::create();
        setText(*sdk, "Platform", platform);
        setText(*sdk, "GroupId", group);
        setText(*sdk, "SdkId", network);
        settings->addChild(sdk);
        return sdk;
    };
    const auto other = make("ios", "ads", "net");
    settings->addChild(TestModelPlain::create());
    const auto first = make("windows", "ads", "net");
    make("windows", "ads", "net");
    const auto upper = make("windows", "Ads", "net");

    EXPECT_EQ(settings->findSdk("windows", "ads", "net"), first);
    EXPECT_EQ(settings->findSdk("ios", "ads", "net"), other);
    EXPECT_EQ(settings->findSdk("windows", "Ads", "net"), upper);
    EXPECT_EQ(settings->findSdk("windows", "ads", "Net"), nullptr);
    EXPECT_EQ(settings->findSdk("", "", ""), nullptr);
}

} // namespace
