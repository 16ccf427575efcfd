/*
 * Checks the single settings model: its defaults, its packed records, its dictionary form and its
 * lifetime. The fixture fetches the shared instance and installs a table of numeric keys, which
 * the records use in place of names. Loading settings also sets the counter that numbers new
 * models, so several tests create a plain model just to read the next id. The instance, the key
 * dictionary and that counter outlive a single call, so the order of loading, key collection and
 * destruction matters within a test.
 */
#include "model/game/QVModelGeneralSettings.h"
#include "model/QVAttributeFloat.h"
#include "model/game/QVModelAssetCharacter.h"
#include "support/PackRecord.h"
#include "support/model/ModelTest.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <gmock/gmock.h>

using cocos2d::CCDictionary;
using cocos2d::CCString;
using ::testing::ElementsAreArray;

namespace {

// Ids must be unique. Those after kLastId count up from 1, so kPlatformValues is 2 and kRewardZone
// is 6. Three more could follow before one met the 10 of kValue.
enum Key : uint32_t {
    kValue = 10,
    kClassName = 33,
    kId = 42,
    kUserId = 50,
    kLastId = 1,
    kPlatformValues,
    kAndroid,
    kIos,
    kAdNetworkOrder,
    kRewardZone,
};

// Holds only the names that the hand-made records need. Writing the whole model takes more, which
// installEveryKey adds.
const QVKeyDictionary::KeyTable kKeys = {{"value", kValue},
                                         {"Class Name", kClassName},
                                         {"id", kId},
                                         {"User ID", kUserId},
                                         {"Last ID", kLastId},
                                         {"platformSpecificValues", kPlatformValues},
                                         {"android", kAndroid},
                                         {"ios", kIos},
                                         {"adNetworkOrder", kAdNetworkOrder},
                                         {"rewardZone", kRewardZone}};

// The names that a model's records use.
std::set<std::string> keysOf(const QVModel& model) {
    // The dictionary is shared, so it is cleared first to keep names from earlier use out of the
    // result. A caller that packs or unpacks afterwards has to install a table again, as
    // installEveryKey does.
    QVKeyDictionary::clear();
    QVKeyDictionary::setCollectingKeys(true);
    model.registerKeys();
    // The names are copied while collecting is still on, so the result does not depend on what
    // happens to the dictionary later.
    const std::set<std::string> keys = QVKeyDictionary::registeredKeys();
    QVKeyDictionary::setCollectingKeys(false);
    return keys;
}

class QVModelGeneralSettingsTest : public ModelTest {
protected:
    // Member initialisers run before this body, so the settings instance is fetched before the
    // keys are set. Both are ready when a test starts.
    QVModelGeneralSettingsTest() { QVKeyDictionary::setKeys(kKeys); }
    ~QVModelGeneralSettingsTest() override { QVKeyDictionary::clear(); }

    // The fixture's ids, and new ones for every other name of the settings.
    void installEveryKey() const {
        // Starting from the fixture's table keeps its ids valid, since emplace leaves a name that
        // is already present unchanged. A new name gets 100 plus the current size: with ten
        // entries the first is 110 and the next 111, clear of the fixed ids.
        QVKeyDictionary::KeyTable table = kKeys;
        for (const std::string& name : keysOf(*settings)) {
            table.emplace(name, static_cast<uint32_t>(100 + table.size()));
        }
        // This has to come last, because keysOf clears the dictionary.
        QVKeyDictionary::setKeys(table);
    }

    // Holding a reference keeps the object alive after destroyInstance, so a test can still read
    // its id and compare it with its successor.
    const std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
};

// A record with "Last ID" 500 and text for two platforms.
const std::string kRecord = mpMap({
    {kId, mpUInt(7)},
    {kLastId, mpMap({{kValue, mpUInt(500)}})},
    {kPlatformValues, mpMap({{kAndroid, mpMap({{kAdNetworkOrder, mpString("admob,unity")},
                                               {kRewardZone, packBytes({0xc4, 2, 'z', '1'})}})},
                             {kIos, mpMap({})}})},
});

TEST_F(QVModelGeneralSettingsTest, AttributesComeInCreationOrderWithTheirDefaults) {
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : settings->attributes()) {
        names.push_back(attribute->name());
    }
    // Both order and number are compared, so adding, removing or moving an attribute means
    // changing this list.
    const char* const expected[] = {"Name",
                                    "KC Version",
                                    "Last ID",
                                    "Orientation",
                                    "Edge 0",
                                    "Edge 1",
                                    "Edge 2",
                                    "Edge 3",
                                    "Screen Adjustment",
                                    "Game Angle Direction",
                                    "Use Encryption",
                                    "Object Frame",
                                    "Design Size",
                                    "Score Type",
                                    "Share Screen",
                                    "Version Number",
                                    "Application Name",
                                    "Comments",
                                    "Reset text",
                                    "In App Purchase Info",
                                    "Not Enough Currency Text",
                                    "Build Date",
                                    "User ID",
                                    "Icon",
                                    "Move Up Key",
                                    "Move Down Key",
                                    "Move Left Key",
                                    "Move Right Key",
                                    "Motor CW Key",
                                    "Motor CCW Key",
                                    "Rotate Left Key",
                                    "Rotate Right Key",
                                    "Shoot Key",
                                    "Jump Key",
                                    "Targets Children"};
    EXPECT_THAT(names, ElementsAreArray(expected));

    EXPECT_EQ(settings->name(), "");
    EXPECT_EQ(settings->getShareScreen(), "Game Field Screen");
    EXPECT_EQ(settings->attribute<QVAttributeString>("Version Number")->value(), "1.0");
    EXPECT_EQ(settings->getApplicationName(), "Untitled");
    EXPECT_EQ(settings->attribute<QVAttributeString>("Comments")->value(), "add comments here");
    EXPECT_EQ(settings->getResetText(),
              "PLEASE NOTE:  You are about to reset all your game progress and start "
              "completely over.  Are you sure you want to do that?");
    EXPECT_EQ(settings->getNotEnoughCurrencyText(), "Sorry, you don't have enough currency!");
    EXPECT_TRUE(settings->attribute<QVAttributeSprite>("Icon")->excludedFromAtlas());
    EXPECT_EQ(settings->getOrientation(), 0);
    EXPECT_EQ(settings->getScreenAdjustment(), 0);

    // The getters stand in the same order as the expected codes below, since the two arrays are
    // compared position by position.
    const int keys[] = {settings->getMoveUpKey(),     settings->getMoveDownKey(),
                        settings->getMoveLeftKey(),   settings->getMoveRightKey(),
                        settings->getMotorCWKey(),    settings->getMotorCCWKey(),
                        settings->getRotateLeftKey(), settings->getRotateRightKey(),
                        settings->getShootKey(),      settings->getJumpKey()};
    // Character constants become their character codes in this int array, so 'X' is compared as
    // 88.
    const int bound[] = {0x01000013, 0x01000015, 0x01000012, 0x01000014, 'X', 'Z', ',', '.', ' ', 'J'};
    EXPECT_THAT(keys, ElementsAreArray(bound));

    // These values live in a separate structure and do not appear in the attribute list above.
    const QVGameplayDefaults& defaults = settings->gameplayDefaults;
    EXPECT_TRUE(defaults.gravity.equals(cocos2d::CCPoint(0, -50)));
    EXPECT_TRUE(defaults.characterFriction.equals(cocos2d::CCPoint(0.8f, 1)));
    EXPECT_FLOAT_EQ(defaults.sidesDeletionThreshold, 550);
    EXPECT_TRUE(defaults.forcedMovement);
    EXPECT_FALSE(defaults.fixedRotation);
}

TEST_F(QVModelGeneralSettingsTest, ARecordHandsItsLastIdToTheIdCounter) {
    unpackBytes(*settings, kRecord);
    EXPECT_EQ(settings->id(), 7u);
    // The stored 500 is the last id already used, so the next model gets 501. The settings' own
    // id, 7, plays no part in this.
    EXPECT_EQ(TestModelPlain::create()->id(), 501u);
}

TEST_F(QVModelGeneralSettingsTest, PlatformValuesAreTextByPlatformAndName) {
    unpackBytes(*settings, kRecord);
    EXPECT_STREQ(settings->platformValue("android", "adNetworkOrder"), "admob,unity");
    // This value was packed as binary data, not as a string, and is still read as text.
    EXPECT_STREQ(settings->platformValue("android", "rewardZone"), "z1");
    // A known platform without the requested name gives an empty string, while an unknown platform
    // gives null. Callers must allow for both.
    EXPECT_STREQ(settings->platformValue("ios", "adNetworkOrder"), "");
    EXPECT_EQ(settings->platformValue("web", "adNetworkOrder"), nullptr);
}

TEST_F(QVModelGeneralSettingsTest, ARecordWithoutPlatformValuesKeepsThem) {
    unpackBytes(*settings, kRecord);
    // Neither a record that lacks the platform key nor one with an empty map clears the earlier
    // values, so a record of either kind cannot be used to remove them.
    unpackBytes(*settings, mpMap({{kId, mpUInt(7)}}));
    unpackBytes(*settings, mpMap({{kId, mpUInt(7)}, {kPlatformValues, mpMap({})}}));
    EXPECT_STREQ(settings->platformValue("android", "adNetworkOrder"), "admob,unity");
}

TEST_F(QVModelGeneralSettingsTest, PlatformValuesOfAnotherShapeAreRefused) {
    // Each record has the wrong type one level deeper: the whole block, then one platform, then a
    // single text.
    const std::string wrongTypes[] = {
        mpMap({{kPlatformValues, mpUInt(1)}}),
        mpMap({{kPlatformValues, mpMap({{kAndroid, mpString("admob")}})}}),
        mpMap({{kPlatformValues, mpMap({{kAndroid, mpMap({{kAdNetworkOrder, mpUInt(3)}})}})}}),
    };
    for (const std::string& record : wrongTypes) {
        EXPECT_THROW(unpackBytes(*settings, record), msgpack::type_error);
    }
    // The shape is right here, but no name has id 99, so the lookup fails with a different
    // exception.
    EXPECT_THROW(unpackBytes(*settings, mpMap({{kPlatformValues, mpMap({{99, mpMap({})}})}})),
                 std::out_of_range);
}

TEST_F(QVModelGeneralSettingsTest, PlatformValuesAndLastIdSurviveTheWritersAndReaders) {
    unpackBytes(*settings, kRecord);
    // Writing needs an id for every name, and the fixture's table covers only some. The ids
    // already used stay the same.
    installEveryKey();
    const std::string written = packedBytes(*settings);
    // The old object is still held by the fixture, so the new instance cannot reuse its address
    // and the check below is meaningful.
    QVModelGeneralSettings::destroyInstance();
    const auto reread = QVModelGeneralSettings::shared();
    ASSERT_NE(reread, settings);
    unpackBytes(*reread, written);
    EXPECT_STREQ(reread->platformValue("android", "rewardZone"), "z1");
    EXPECT_STREQ(reread->platformValue("ios", "adNetworkOrder"), "");
    // The answer is the same as right after reading kRecord, so the round trip leaves the counter
    // where the record put it.
    EXPECT_EQ(TestModelPlain::create()->id(), 501u);
}

TEST_F(QVModelGeneralSettingsTest, TheKeysIncludeEveryPlatformAndValueName) {
    // Platform and value names come from loaded data, not from fixed attributes, so a record must
    // be read before the keys are collected.
    unpackBytes(*settings, kRecord);
    const std::set<std::string> keys = keysOf(*settings);
    for (const char* name :
         {"platformSpecificValues", "android", "ios", "adNetworkOrder", "rewardZone", "User ID"}) {
        EXPECT_EQ(keys.count(name), 1u) << name;
    }
}

// An entry of the dictionary form: {"value": text}.
CCDictionary* valueEntry(const std::string& text) {
    // Objects from create are autoreleased and setObject retains what it is given, so neither the
    // entry nor its text needs a release here.
    CCDictionary* entry = CCDictionary::create();
    entry->setObject(CCString::create(text), "value");
    return entry;
}

TEST_F(QVModelGeneralSettingsTest, TheDictionaryFormSetsGameplayDefaultsThatHaveAValue) {
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(valueEntry("{0,-30}"), "Gravity");
    // An empty text counts as no value, so the default of 0.25 remains.
    dictionary->setObject(valueEntry(""), "Jump Timeout");
    dictionary->setObject(valueEntry("2.5"), "Game Speed Max");
    dictionary->setObject(valueEntry("false"), "Forced Movement");
    // A bare string in place of an entry is skipped without an error, and the default (0, 5)
    // stays.
    dictionary->setObject(CCString::create("no entry"), "Jump");
    // The id counter is fed by this form too: after 77 the next model gets 78.
    dictionary->setObject(valueEntry("77"), "Last ID");
    settings->loadFromDictionary(dictionary);

    const QVGameplayDefaults& defaults = settings->gameplayDefaults;
    EXPECT_TRUE(defaults.gravity.equals(cocos2d::CCPoint(0, -30)));
    EXPECT_FLOAT_EQ(defaults.jumpTimeout, 0.25f);
    EXPECT_FLOAT_EQ(defaults.gameSpeedMax, 2.5f);
    EXPECT_FALSE(defaults.forcedMovement);
    EXPECT_TRUE(defaults.jump.equals(cocos2d::CCPoint(0, 5)));
    EXPECT_EQ(TestModelPlain::create()->id(), 78u);
}

TEST_F(QVModelGeneralSettingsTest, TheDictionaryFormCarriesThePlatformValues) {
    CCDictionary* platforms = CCDictionary::create();
    platforms->setObject(CCDictionary::create(), "android");
    // The cast is valid because a dictionary was stored under this key just above.
    static_cast<CCDictionary*>(platforms->objectForKey("android"))
        ->setObject(CCString::create("unity"), "order");
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(platforms, "platformSpecificValues");
    settings->loadFromDictionary(dictionary);
    EXPECT_STREQ(settings->platformValue("android", "order"), "unity");
    // The same dictionary object comes back, not a copy, so a change made through one pointer
    // shows through the other.
    EXPECT_EQ(settings->saveToDictionary()->objectForKey("platformSpecificValues"), platforms);

    // Text where a dictionary belongs is passed over.
    dictionary->setObject(CCString::create("android"), "platformSpecificValues");
    settings->loadFromDictionary(dictionary);
    // The values loaded earlier stay in place.
    EXPECT_STREQ(settings->platformValue("android", "order"), "unity");
}

TEST_F(QVModelGeneralSettingsTest, ThereIsOneInstanceUntilItIsDestroyed) {
    EXPECT_EQ(QVModelGeneralSettings::shared(), settings);
    // Cloning returns the instance itself, even when a deep, registered copy is requested.
    EXPECT_EQ(settings->clone(true, true), settings);
    EXPECT_EQ(controller.getModel(settings->id()), settings);
    EXPECT_TRUE(settings->isKindOf(QVModelGeneralSettings::staticTypeId()));
    EXPECT_TRUE(settings->isKindOf(QVModel::staticTypeId()));

    // This also takes the model out of the controller. Its id can still be read because the
    // fixture holds the object.
    QVModelGeneralSettings::destroyInstance();
    EXPECT_EQ(controller.getModel(settings->id()), nullptr);
    const auto next = QVModelGeneralSettings::shared();
    EXPECT_NE(next, settings);
    EXPECT_EQ(controller.getModel(next->id()), next);
}

} // namespace

// The fixture belongs to the unnamed namespace above, but its name remains visible in the rest of
// this source file.
TEST_F(QVModelGeneralSettingsTest, TheGameOverDelayIsTheSelectedCharactersLongerEffect) {
    // With no character to ask, the delay falls back to 1.
    EXPECT_EQ(selectedCharacterGameOverDelay(), 1) << "the selected index names no character";
    const auto character = controller.createModel<QVModelAssetCharacter>();
    // The flash is made the longer of the two, so a result taken from the delay attribute alone
    // would give 1 and fail.
    character->attribute<QVAttributeFloat>("Camera Flash")->setValue(2.5f);
    character->attribute<QVAttributeFloat>("Game Over Delay")->setValue(1.0f);
    EXPECT_EQ(selectedCharacterGameOverDelay(), 2.5f);
}
