/*
 * Tests a world scene model, which extends the screen model with physics, speed and frame
 * settings. Some getters answer from a component child while one is attached and otherwise from
 * the scene's own attributes, so the scene has to keep its component members in step with its
 * child list. That list can change by adding, removing, clearing or loading connections, and the
 * tests go through each way. Others cover which objects count as belonging to a scene through its
 * level sections, and how a deep copy ties characters in different sections together.
 */
#include "model/game/QVModelScreenScene.h"

#include "model/objects/QVModelComponentDeletionThreshold.h"
#include "model/objects/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectGroup.h"
#include "support/AttributeKeys.h"
#include "support/PackRecord.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using QVModelScreenSceneTest = ModelTest;

// Sets only the maximum, so the component's other values stay at their own defaults. Tests rely on
// this to tell a value taken from the component from one held by the scene.
std::shared_ptr<QVModelComponentForcedMovement> forcedMovement(float maximum) {
    const auto movement = QVModelComponentForcedMovement::create();
    movement->attribute<QVAttributeFloat>("Force Max")->setValue(maximum, true);
    return movement;
}

std::shared_ptr<QVModelObjectAssetCharacter> character(int depth) {
    const auto model = QVModelObjectAssetCharacter::create();
    model->setZDepth(depth);
    return model;
}

// The flag marks the section a scene starts with. The children are added in the given order, which
// later index checks depend on.
std::shared_ptr<QVModelLevelSection> section(bool initial, const QVModel::List& children) {
    const auto model = QVModelLevelSection::create();
    model->attribute<QVAttributeBool>("Init Section")->setValue(initial, true);
    for (const QVModel::Pointer& child : children) {
        model->addChild(child);
    }
    return model;
}

TEST_F(QVModelScreenSceneTest, ANewSceneHasTheWorldDefaultsAfterTheScreenAttributes) {
    const auto scene = QVModelScreenScene::create();
    const std::vector<std::string> line = attributeLine(*scene);
    // This has to stop the test on a mismatch, because the slice below starts 17 entries in and
    // would run past the end of a shorter list. The first 17 entries are the attributes each
    // screen has, followed by the 19 of the scene.
    ASSERT_EQ(line.size(), 17u + 19u);
    EXPECT_THAT(std::vector<std::string>(line.begin() + 17, line.end()),
                ElementsAre("QVAttributePoint Gravity", "QVAttributeFloat Time Warp", "QVAttributeFloat Game Speed Min",
                            "QVAttributeFloat Game Speed Max", "QVAttributeFloat Speed Increase",
                            "QVAttributeFloat Friction", "QVAttributeFloat Velocity Drag", "QVAttributeFloat Bounce",
                            "QVAttributeFloat Score Multiplier", "QVAttributeFloat Game Direction",
                            "QVAttributeFloat Camera Smooth", "QVAttributeBool Align Camera Borders",
                            "QVAttributeFloat Back Deletion Threshold", "QVAttributeFloat Sides Deletion Threshold",
                            "QVAttributeRect Object Frame Rect", "QVAttributeFrameEdgeState Object Frame State 1",
                            "QVAttributeFrameEdgeState Object Frame State 2",
                            "QVAttributeFrameEdgeState Object Frame State 3",
                            "QVAttributeFrameEdgeState Object Frame State 4"));
    EXPECT_TRUE(scene->getGravity().equals(cocos2d::CCPoint(0, -50)));
    EXPECT_EQ(scene->getTimeWarp(), 1);
    EXPECT_EQ(scene->getGameSpeedMin(), 0);
    EXPECT_EQ(scene->getGameSpeedMax(), 0);
    EXPECT_EQ(scene->getSpeedIncrease(), 0);
    EXPECT_EQ(scene->getVelocityDrag(), 1);
    EXPECT_EQ(scene->getScoreMultiplier(), 1);
    EXPECT_FLOAT_EQ(scene->getCameraSmooth(), 0.2f);
    EXPECT_EQ(scene->getBackDeletionThreshold(), 300);
    EXPECT_EQ(scene->getSidesDeletionThreshold(), 550);
    EXPECT_TRUE(scene->getObjectFrameRect().equals(cocos2d::CCRect(0, 0, 1, 1)));
    EXPECT_TRUE(scene->isKindOf(QVModelScreen::staticTypeId()));
}

TEST_F(QVModelScreenSceneTest, ObjectFrameStatesAreTheFourEdgesAndOpenBeyond) {
    const auto scene = QVModelScreenScene::create();
    for (int edge = 0; edge < 4; ++edge) {
        cocos2d::CCDictionary* value = cocos2d::CCDictionary::create();
        // The values run 1, 2, 1, 2 over the four edges, where 1 reads back as blocking and 2 as
        // deadly. The alternation makes an index that is off by one visible.
        value->setObject(cocos2d::CCString::createWithFormat("%d", edge % 2 + 1), "value");
        scene->attribute<QVAttributeFrameEdgeState>("Object Frame State " + std::to_string(edge + 1))
            ->loadFromDictionary(value);
    }
    EXPECT_EQ(scene->getObjectFrameState(0), QVObjectFrameEdgeStateBlocking);
    EXPECT_EQ(scene->getObjectFrameState(1), QVObjectFrameEdgeStateDeadly);
    EXPECT_EQ(scene->getObjectFrameState(3), QVObjectFrameEdgeStateDeadly);
    // The getter counts from 0 while the attribute names count from 1, so index 4 is the first one
    // past the edges. It answers open instead of failing.
    EXPECT_EQ(scene->getObjectFrameState(4), QVObjectFrameEdgeStateOpen);
}

TEST_F(QVModelScreenSceneTest, AComponentChildTakesThePlaceOfTheScenesOwnValuesUntilRemoved) {
    const auto scene = QVModelScreenScene::create();
    // This value differs from both the default of 0 and the component's 12, so the checks can tell
    // which source answered.
    scene->attribute<QVAttributeFloat>("Game Speed Max")->setValue(5, true);
    const auto movement = forcedMovement(12);
    const auto threshold = QVModelComponentDeletionThreshold::create();
    threshold->attribute<QVAttributeFloat>("Sides Deletion Threshold")->setValue(80, true);
    scene->addChild(movement);
    scene->addChild(threshold);
    EXPECT_EQ(scene->getGameSpeedMax(), 12);
    // The minimum of 3 and the increase of 0.1 were not set here; they are the component's
    // defaults. The component replaces the whole group of values, not only the ones that were
    // changed on it.
    EXPECT_EQ(scene->getGameSpeedMin(), 3);
    EXPECT_FLOAT_EQ(scene->getSpeedIncrease(), 0.1f);
    EXPECT_EQ(scene->getSidesDeletionThreshold(), 80);
    scene->removeChild(movement);
    scene->removeChild(threshold);
    // The scene's own 5 comes back, so attaching a component hides the attributes without
    // overwriting them.
    EXPECT_EQ(scene->getGameSpeedMax(), 5);
    EXPECT_EQ(scene->getSidesDeletionThreshold(), 550);
}

// Adding keeps the component added last; reading the connections record
// takes the first child of the class.
TEST_F(QVModelScreenSceneTest, AddingKeepsTheLastComponentAndLoadingTheFirst) {
    installAttributeKeys();
    const auto scene = QVModelScreenScene::create();
    const auto first = forcedMovement(7);
    const auto last = forcedMovement(9);
    controller.addModel(first, QVModelController::kAppend);
    controller.addModel(last, QVModelController::kAppend);
    scene->addChild(first);
    scene->addChild(last);
    EXPECT_EQ(scene->forcedMovement(), last);
    // The record carries the scene's id and no list of children. Loading still picks the component
    // anew from the children already present, which moves the choice from the one with 9 to the
    // one with 7.
    unpackConnectionBytes(*scene, mpMap({{kId, mpUInt(scene->id())}}));
    EXPECT_EQ(scene->forcedMovement(), first);
    clearAttributeKeys();
}

// Either connection form lists the children; each component member is the
// first child of its class.
TEST_F(QVModelScreenSceneTest, BothConnectionFormsTakeTheFirstComponentOfEachClass) {
    installAttributeKeys();
    // The two classes alternate, so taking the first of each class gives indices 0 and 1, while
    // taking the last would give 2 and 3.
    const QVModel::List children = {forcedMovement(7), QVModelComponentDeletionThreshold::create(),
                                     forcedMovement(9), QVModelComponentDeletionThreshold::create()};
    cocos2d::CCArray* ids = cocos2d::CCArray::create();
    for (const QVModel::Pointer& child : children) {
        // Both forms refer to children by id alone. The models are registered with the controller
        // first, so that the ids can be resolved to these same objects.
        controller.addModel(child, QVModelController::kAppend);
        // The dictionary form holds ids as decimal text, whereas the record below holds them as
        // unsigned integers.
        ids->addObject(cocos2d::CCString::createWithFormat("%u", child->id()));
    }
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(ids, "children");
    const std::string record =
        mpMap({{kChildren, mpArray({mpUInt(children[0]->id()), mpUInt(children[1]->id()),
                                    mpUInt(children[2]->id()), mpUInt(children[3]->id())})}});
    const struct {
        const char* form;
        std::function<void(QVModelScreenScene&)> load;
    } forms[] = {
        {"pack record", [&](QVModelScreenScene& scene) { unpackConnectionBytes(scene, record); }},
        {"dictionary", [&](QVModelScreenScene& scene) { scene.loadConnectionsFromDictionary(dictionary); }},
    };
    for (const auto& form : forms) {
        // Each form loads into a new scene, so nothing left by the first can satisfy the checks of
        // the second.
        const auto scene = QVModelScreenScene::create();
        form.load(*scene);
        EXPECT_EQ(scene->children(), children) << form.form;
        EXPECT_EQ(scene->forcedMovement(), children[0]) << form.form;
        EXPECT_EQ(scene->deletionThreshold(), children[1]) << form.form;
        EXPECT_EQ(scene->getGameSpeedMax(), 7) << form.form;
    }
    clearAttributeKeys();
}

TEST_F(QVModelScreenSceneTest, ClearingTheChildrenLeavesNoSectionsAndNoComponents) {
    const auto scene = QVModelScreenScene::create();
    scene->addChild(QVModelLevelSection::create());
    scene->addChild(forcedMovement(12));
    scene->addChild(QVModelComponentDeletionThreshold::create());
    scene->clearChildren();
    EXPECT_THAT(scene->levelSections(), IsEmpty());
    // The component members have to be dropped together with the child list. Otherwise the speed
    // below would still be 12 instead of the scene's own 0.
    EXPECT_EQ(scene->forcedMovement(), nullptr);
    EXPECT_EQ(scene->deletionThreshold(), nullptr);
    EXPECT_EQ(scene->getGameSpeedMax(), 0);
    EXPECT_EQ(scene->getBackDeletionThreshold(), 300);
}

TEST_F(QVModelScreenSceneTest, LevelSectionsAreChildrenOfExactlyThatClass) {
    using DerivedSection = StandIn<QVModelScreen, QVModelLevelSection>;
    const auto scene = QVModelScreenScene::create();
    const auto kept = QVModelLevelSection::create();
    scene->addChild(kept);
    // A class derived from the level section is an ordinary child here, so the list compares the
    // exact type instead of asking isKindOf.
    scene->addChild(DerivedSection::create());
    EXPECT_THAT(scene->levelSections(), ElementsAre(kept));
    scene->removeChild(kept);
    EXPECT_THAT(scene->levelSections(), IsEmpty());
}

TEST_F(QVModelScreenSceneTest, ObjectsAndContainmentReachIntoLevelSectionsButNotTheirGroups) {
    const auto own = QVModelObject::create();
    const auto first = QVModelObject::create();
    const auto second = QVModelObject::create();
    const auto grouped = QVModelObject::create();
    const auto group = QVModelObjectGroup::create();
    group->addChild(grouped);
    const auto scene = QVModelScreenScene::create();
    scene->addChild(section(false, {first}));
    scene->addChild(own);
    scene->addChild(section(false, {second, group}));
    // The scene's own objects come first even though a section was added before them, followed by
    // each section's objects in child order. The group is listed as an object itself, but the
    // search does not descend into it, so the object inside is neither listed nor contained.
    EXPECT_THAT(scene->objects(), ElementsAre(own, first, second, group));
    EXPECT_TRUE(scene->containsModel(own));
    EXPECT_TRUE(scene->containsModel(second));
    EXPECT_FALSE(scene->containsModel(grouped));
}

// An initial section with characters at depths 1 and 2, and a later section
// whose group layer holds characters at depths 2 and 3.
struct CharacterScene {
    // The members below are initialised before this body runs, so the group and the scene already
    // exist. The later section is added first on purpose: it becomes index 0 and the initial one
    // index 1, so the initial section must be found by its flag and not by its position.
    CharacterScene() {
        group->addChild(atTwo);
        // A plain object between the two characters checks that only characters are exchanged and
        // that the positions in the group stay the same.
        group->addChild(QVModelObject::create());
        group->addChild(atThree);
        scene->addChild(section(false, {group}));
        scene->addChild(section(true, {character(1), character(2)}));
    }

    std::shared_ptr<QVModelObjectAssetCharacter> atTwo = character(2);
    std::shared_ptr<QVModelObjectAssetCharacter> atThree = character(3);
    std::shared_ptr<QVModelObjectGroup> group = QVModelObjectGroup::create();
    std::shared_ptr<QVModelScreenScene> scene = QVModelScreenScene::create();
};

TEST_F(QVModelScreenSceneTest, ADeepCopyPutsTheInitialSectionsCharactersIntoLaterGroupLayers) {
    CharacterScene source;
    const auto copy = castModel<QVModelScreenScene>(source.scene->clone(true, false));
    const auto sections = copy->levelSections();
    ASSERT_EQ(sections.size(), 2u);
    // The initial section was given the characters at depths 1 and 2 in that order, so index 1 is
    // the one at depth 2.
    const QVModel::Pointer initialAtTwo = sections[1]->children()[1];
    const QVModel::List& group = sections[0]->children()[0]->children();
    ASSERT_EQ(group.size(), 3u);
    // Characters are matched by depth. The group's entry at depth 2 becomes the very object held
    // by the copied initial section, so both sections share one character.
    EXPECT_EQ(group[0], initialAtTwo);
    // The shared character must also know the copied group as a parent; replacing the list entry
    // alone would leave the link one-sided.
    EXPECT_TRUE(initialAtTwo->hasParent(sections[0]->children()[0]));
    EXPECT_NE(initialAtTwo, source.atTwo);
    // The initial section has no character at depth 3, so there is nothing to put in its place,
    // and the copied group goes on pointing at the source's character.
    EXPECT_EQ(group[2], source.atThree);
}

TEST_F(QVModelScreenSceneTest, AShallowCopyLeavesGroupLayersAsTheyWere) {
    CharacterScene source;
    const auto copy = castModel<QVModelScreenScene>(source.scene->clone(false, false));
    // A shallow copy shares the group object with its source. Exchanging characters in it would
    // change the source scene as well, so the exchange has to be left to deep copies.
    EXPECT_EQ(copy->levelSections()[0]->children()[0], source.group);
    EXPECT_EQ(source.group->children()[0], source.atTwo);
}

} // namespace
