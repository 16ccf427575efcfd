/*
 * Checks the move, jump, motor, slide and rotation mapper components for their attributes,
 * defaults, links, loading and cloning. A large part concerns the collision polygon that move and
 * jump make for themselves in create: it enters and leaves the controller's store with its
 * component, and gives way to another polygon when connections are loaded. Models are loaded from
 * two forms here, packed bytes and dictionaries, and keys are installed before anything is packed.
 * That key table is shared between tests, so the fixture clears it at the end.
 */
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelComponentRotationMapper.h"
#include "model/objects/QVModelComponentSlide.h"

#include "model/QVKeyDictionary.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSpriteContainer.h"
#include "support/PackRecord.h"
#include "support/model/AttributeLine.h"
#include "support/model/KeyTable.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <functional>

using cocos2d::CCPoint;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class QVModelComponentMotionTest : public ModelTest {
protected:
    // The destructor does the clearing because it runs even when a failed assertion leaves a test
    // early.
    ~QVModelComponentMotionTest() override { QVKeyDictionary::clear(); }

    // Makes a model and puts it into the controller's store, for tests where other models or the
    // store checks depend on it being there.
    template <class T> std::shared_ptr<T> stored() {
        std::shared_ptr<T> model = T::create();
        controller.addModel(model, QVModelController::kAppend);
        return model;
    }
};

TEST_F(QVModelComponentMotionTest, EachComponentHasItsNameAndAttributesInOrder) {
    struct Case {
        QVModel::Pointer model;
        const char* className;
        const char* defaultName;
        std::vector<std::string> attributes;
    };
    // The lists begin after "Name", which the loop puts in front of each of them.
    const Case cases[] = {
        {QVModelComponentMove::create(),
         "QVModelComponentMove",
         "Advanced Move",
         {"QVAttributeShape Collision Shape", "QVAttributeAnimation Animation", "QVAttributeSound Sound",
          "QVAttributeBool Activate On Release", "QVAttributeBool Forced Switch Button",
          "QVAttributePoint Linear Velocity", "QVAttributeFloat Angular Velocity",
          "QVAttributeStringList Mathematical Operation", "QVAttributeStringList Event",
          "QVAttributeStringList Affected asset", "QVAttributeFloat Timeout"}},
        {QVModelComponentIsoJump::create(),
         "QVModelComponentIsoJump",
         "Ghost Jump",
         {"QVAttributePoint Jump Velocity", "QVAttributePoint Jump Gravity", "QVAttributeFloat Jump Speed",
          "QVAttributeFloat Jump Duration", "QVAttributeFloat Jump Timeout", "QVAttributeFloat Jump Count",
          "QVAttributeBool Continuous Jump", "QVAttributeBool Activate On Release",
          "QVAttributeStringList Event", "QVAttributeBool Syncronize Animation",
          "QVAttributeShape Collision Shape", "QVAttributeAnimation Animation", "QVAttributeAnimation Ground",
          "QVAttributeSound Jump Sound", "QVAttributeSound Double Jump Sound"}},
        {QVModelComponentMotor::create(),
         "QVModelComponentMotor",
         "Motor",
         {"QVAttributePoint Linear Velocity", "QVAttributeFloat Angular Velocity",
          "QVAttributeStringList Event", "QVAttributePoint Linear Multiplier",
          "QVAttributeFloat Angular Multiplier", "QVAttributeStringList Affected asset"}},
        {QVModelComponentSlide::create(),
         "QVModelComponentSlide",
         "Slide",
         {"QVAttributeShape Collision Shape", "QVAttributeAnimation Animation", "QVAttributeStringList Event",
          "QVAttributeSound Slide Sound"}},
        {QVModelComponentRotationMapper::create(),
         "QVModelComponentRotationMapper",
         "Rotation Mapper",
         {"QVAttributeAnimation Animation"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = {"QVAttributeString Name"};
        expected.insert(expected.end(), c.attributes.begin(), c.attributes.end());
        EXPECT_THAT(attributeLine(*c.model), ElementsAreArray(expected)) << c.className;
        EXPECT_EQ(c.model->className(), c.className);
        EXPECT_EQ(c.model->name(), c.defaultName);
        EXPECT_TRUE(c.model->isKindOf(QVModelComponent::staticTypeId())) << c.className;
        // isKindOf follows the class line up to the base, while typeId is that of the class
        // itself; both are needed to show a subclass with a type of its own.
        EXPECT_NE(c.model->typeId(), QVModelComponent::staticTypeId()) << c.className;
        EXPECT_FALSE(castModelKindOf<QVModelComponent>(c.model)->getSpriteContainer()) << c.className;
        for (const QVBaseAttribute* attribute : c.model->attributes()) {
            EXPECT_EQ(attribute->flags(), 0u) << c.className << " " << attribute->name();
        }
        const QVClassRegistry::Creator create = controller.classRegistry().find(c.className);
        ASSERT_NE(create, nullptr) << c.className;
        EXPECT_EQ(create()->className(), c.className);
    }
}

TEST_F(QVModelComponentMotionTest, NewComponentsGiveTheirDefaults) {
    const auto move = QVModelComponentMove::create();
    // An empty velocity reads as zero, so the has methods are the way to tell "not set" from "set
    // to 0".
    EXPECT_FALSE(move->hasLinearVelocityX() || move->hasLinearVelocityY() || move->hasAngularVelocity());
    EXPECT_EQ(move->getLinearVelocity(), CCPoint(0, 0));
    EXPECT_EQ(move->getAngularVelocity(), 0);
    EXPECT_FALSE(move->isActivateOnRelease() || move->isForcedSwitchButton());
    EXPECT_EQ(move->getMathematicalOperation() + move->getEvent(), "");
    EXPECT_EQ(move->getAffectedAsset(), 0);
    EXPECT_EQ(move->getTimeout(), 0);
    EXPECT_FALSE(move->getAnimation() || move->getSound());

    const auto jump = QVModelComponentIsoJump::create();
    // The clone test below relies on this default as well: it expects (0, 50) in a copy whose
    // velocity was never set.
    EXPECT_EQ(jump->getJumpVelocity(), CCPoint(0, 50));
    EXPECT_EQ(jump->getJumpGravity(), CCPoint(0, 100));
    EXPECT_EQ(jump->getJumpSpeed(), 1);
    EXPECT_EQ(jump->getJumpDuration(), 0.75f);
    EXPECT_EQ(jump->getJumpTimeout(), 0.25f);
    EXPECT_EQ(jump->getJumpCount(), 1);
    EXPECT_FALSE(jump->isContinuousJump() || jump->isActivateOnRelease() || jump->isSyncronizeAnimation());
    EXPECT_EQ(jump->getEvent(), "");
    EXPECT_FALSE(jump->getAnimation() || jump->getGround() || jump->getJumpSound() ||
                 jump->getDoubleJumpSound());

    const auto motor = QVModelComponentMotor::create();
    EXPECT_EQ(motor->getLinearMultiplier(), CCPoint(1, 1));
    EXPECT_EQ(motor->getAngularMultiplier(), 1);
    EXPECT_EQ(motor->getLinearVelocity(), CCPoint(0, 0));
    EXPECT_EQ(motor->getAngularVelocity(), 0);
    EXPECT_EQ(motor->getEvent(), "");
    EXPECT_EQ(motor->getAffectedAsset(), 0u);

    const auto slide = QVModelComponentSlide::create();
    // Slide has the same "Collision Shape" attribute as move and jump but makes no polygon for it,
    // so it starts as null.
    EXPECT_FALSE(slide->getCollisionShape() || slide->getAnimation() || slide->getSlideSound());
    EXPECT_EQ(slide->getEvent(), "");
    EXPECT_FALSE(QVModelComponentRotationMapper::create()->getAnimation());
}

TEST_F(QVModelComponentMotionTest, LinkGettersAnswerTheirOwnAttributeAndTheImageIsTheAnimations) {
    const auto move = QVModelComponentMove::create();
    const auto jump = QVModelComponentIsoJump::create();
    const auto slide = QVModelComponentSlide::create();
    const auto mapper = QVModelComponentRotationMapper::create();
    const auto motor = QVModelComponentMotor::create();
    // A link getter and the attribute it must read.
    const struct {
        QVModel* component;
        const char* attribute;
        std::function<QVModel::Pointer()> get;
    } links[] = {
        {move.get(), "Animation", [&] { return move->getAnimation(); }},
        {move.get(), "Sound", [&] { return move->getSound(); }},
        {jump.get(), "Animation", [&] { return jump->getAnimation(); }},
        {jump.get(), "Ground", [&] { return jump->getGround(); }},
        {jump.get(), "Jump Sound", [&] { return jump->getJumpSound(); }},
        {jump.get(), "Double Jump Sound", [&] { return jump->getDoubleJumpSound(); }},
        {slide.get(), "Animation", [&] { return slide->getAnimation(); }},
        {slide.get(), "Slide Sound", [&] { return slide->getSlideSound(); }},
        {mapper.get(), "Animation", [&] { return mapper->getAnimation(); }},
    };
    for (const auto& link : links) {
        QVModel::Pointer linked = QVModelSound::create();
        // attribute<T> gives null when the named attribute is of another type, so this line
        // chooses: "Ground" takes an animation, while "Jump Sound" falls to the else branch and
        // takes the sound made above.
        if (auto* animation = link.component->attribute<QVAttributeAnimation>(link.attribute)) {
            linked = QVModelAnimation::create();
            animation->setValue(std::static_pointer_cast<QVModelAnimation>(linked));
        } else {
            link.component->attribute<QVAttributeSound>(link.attribute)
                ->setValue(std::static_pointer_cast<QVModelSound>(linked));
        }
        // Each link gets a new model, so a getter that reads another attribute gives null or an
        // earlier model and fails.
        EXPECT_EQ(link.get(), linked) << link.component->className() << " " << link.attribute;
    }

    // Move, jump and slide show what their "Animation" shows; the jump's
    // "Ground" does not count, and motor and mapper show nothing.
    jump->attribute<QVAttributeAnimation>("Ground")->setAnimation(QVModelSpriteContainer::create());
    for (QVModelComponent* shown : {static_cast<QVModelComponent*>(move.get()),
                                    static_cast<QVModelComponent*>(jump.get()),
                                    static_cast<QVModelComponent*>(slide.get())}) {
        // The animations linked above have no image yet. For the jump, "Ground" already has one,
        // so an answer here would mean that the wrong animation was asked.
        EXPECT_FALSE(shown->getSpriteContainer()) << shown->className();
        const auto container = QVModelSpriteContainer::create();
        shown->attribute<QVAttributeAnimation>("Animation")->setAnimation(container);
        EXPECT_EQ(shown->getSpriteContainer(), container) << shown->className();
    }
    // The mapper does have an animation with an image and still gives none.
    mapper->attribute<QVAttributeAnimation>("Animation")->setAnimation(QVModelSpriteContainer::create());
    EXPECT_FALSE(mapper->getSpriteContainer());
    EXPECT_FALSE(motor->getSpriteContainer());
}

TEST_F(QVModelComponentMotionTest, StoredEmptinessFlagsGiveTheMoveItsVelocities) {
    const auto source = QVModelComponentMove::create();
    // After this call and the next neither axis is empty, so the loaded move has a y velocity even
    // though y is 0. The rotation is left empty.
    source->attribute<QVAttributePoint>("Linear Velocity")->setEmpty(false, true);
    source->attribute<QVAttributePoint>("Linear Velocity")->setValue(CCPoint(4, 0), true);
    // Keys go in before packing, because the record holds key ids in place of names. keyId below
    // looks up the same table.
    installKeysOf({source.get()});
    PackRecord record(packedBytes(*source));
    // Only the x axis of the record is set; y and the rotation stay empty.
    const auto partly = QVModelComponentMove::create();
    auto* velocity = partly->attribute<QVAttributePoint>("Linear Velocity");
    // A record that lacks a key leaves that mark as it was: only "isXEmpty" is given, so y stays
    // empty. The temporary record lives until the end of this statement, long enough for unpack to
    // read its map.
    velocity->unpack(PackRecord(mpMap({{QVKeyDictionary::keyId("isXEmpty"), mpBool(false)}})).map);
    EXPECT_TRUE(partly->hasLinearVelocityX());
    EXPECT_FALSE(partly->hasLinearVelocityY());
    EXPECT_FALSE(partly->hasAngularVelocity());

    const auto loaded = QVModelComponentMove::create();
    loaded->unpack(record.map);
    EXPECT_TRUE(loaded->hasLinearVelocityX() && loaded->hasLinearVelocityY());
    EXPECT_EQ(loaded->getLinearVelocity(), CCPoint(4, 0));
    EXPECT_FALSE(loaded->hasAngularVelocity());

    // Changed after the bytes were packed, so the record loaded above had no rotation. This time
    // the source goes through the dictionary form.
    source->attribute<QVAttributeFloat>("Angular Velocity")->setEmpty(false, true);
    const auto rotating = QVModelComponentMove::create();
    rotating->loadFromDictionary(source->saveToDictionary());
    EXPECT_TRUE(rotating->hasAngularVelocity());
}

TEST_F(QVModelComponentMotionTest, TheAffectedAssetIsTheNumberThatItsTextBeginsWith) {
    // Leading blanks are skipped and reading stops at the first character that is no digit:
    // "42abc" gives 42. Text that does not begin with a number, such as "x42", gives 0, the same
    // as empty text.
    const struct {
        const char* text;
        int id;
    } cases[] = {{"42", 42}, {" 42", 42}, {"42abc", 42}, {"abc", 0}, {"", 0}, {"x42", 0}};
    for (const auto& c : cases) {
        const auto move = QVModelComponentMove::create();
        const auto motor = QVModelComponentMotor::create();
        move->attribute<QVAttributeStringList>("Affected asset")->setValue(c.text);
        motor->attribute<QVAttributeStringList>("Affected asset")->setValue(c.text);
        EXPECT_EQ(move->getAffectedAsset(), c.id) << '"' << c.text << '"';
        EXPECT_EQ(motor->getAffectedAsset(), static_cast<unsigned>(c.id)) << '"' << c.text << '"';
    }
    // The negative case is tried on the move alone, whose getter is signed; the motor's gives an
    // unsigned id.
    const auto move = QVModelComponentMove::create();
    move->attribute<QVAttributeStringList>("Affected asset")->setValue("-7");
    EXPECT_EQ(move->getAffectedAsset(), -7);
}

TEST_F(QVModelComponentMotionTest, MoveAndJumpMakeAnUnstoredPolygonOfTheirOwn) {
    for (const std::shared_ptr<QVModelComponent>& component :
         {std::shared_ptr<QVModelComponent>(QVModelComponentMove::create()),
          std::shared_ptr<QVModelComponent>(QVModelComponentIsoJump::create())}) {
        // The loop sees the components as their base class, so it reaches the shape by the
        // attribute's name.
        const auto* shape = component->attribute<QVAttributeShape>("Collision Shape");
        const auto polygon = castModel<QVModelPolygon>(shape->linkedModel());
        ASSERT_TRUE(polygon) << component->className();
        EXPECT_EQ(polygon->name(), "");
        EXPECT_TRUE(polygon->isEmpty());
        EXPECT_EQ(polygon->sharedFromThis(), polygon);
        EXPECT_THAT(polygon->referencingAttributes(), ElementsAre(shape));
        EXPECT_FALSE(controller.hasModel(polygon));

        // Adding the component brings its polygon into the store and removing it takes the polygon
        // out again, so callers add and remove just the component.
        controller.addModel(component, QVModelController::kAppend);
        EXPECT_TRUE(controller.hasModel(polygon)) << component->className();
        controller.removeModel(component);
        EXPECT_FALSE(controller.hasModel(polygon)) << component->className();
    }
    // Each component must have a polygon of its own, since editing a shared one would change both.
    EXPECT_NE(QVModelComponentMove::create()->getCollisionShape(),
              QVModelComponentMove::create()->getCollisionShape());
}

TEST_F(QVModelComponentMotionTest, SlideMotorAndMapperMakeNoPolygon) {
    const std::function<QVModel::Pointer()> creators[] = {
        [] { return QVModelComponentSlide::create(); },
        [] { return QVModelComponentMotor::create(); },
        [] { return QVModelComponentRotationMapper::create(); },
    };
    for (const auto& create : creators) {
        // nextModelId takes an id each time it is called. With before at 5, the component gets 6
        // and the next call returns 7; a polygon made along with the component would push that to
        // 8.
        const uint32_t before = controller.nextModelId();
        const QVModel::Pointer component = create();
        // The component's own id is the only one taken.
        EXPECT_EQ(controller.nextModelId(), before + 2) << component->className();
        controller.addModel(component, QVModelController::kAppend);
        EXPECT_THAT(controller.getModels<QVModelPolygon>(), IsEmpty()) << component->className();
    }
}

// One way of loading a component's connections from a source component.
struct ConnectionsForm {
    const char* name;
    // The first model is the one changed; the second only supplies the connections.
    std::function<void(QVModel&, const QVModel&)> load;
};

const ConnectionsForm kConnectionsForms[] = {
    {"pack", [](QVModel& loaded,
                const QVModel& source) { unpackConnectionBytes(loaded, packedConnectionBytes(source)); }},
    {"dictionary",
     [](QVModel& loaded, const QVModel& source) {
         loaded.loadConnectionsFromDictionary(source.saveConnectionsToDictionary());
     }},
};

// Runs each form with models of its own. It expects three things: a loaded link to another stored
// polygon replaces the component's own and removes it from the store, a repeated load of the same
// link changes nothing, and a component that loads its own connections keeps its polygon. Being
// outside the fixture, it takes the controller as a parameter.
template <class Component> void expectTheGamesShapeReplacesTheOwnPolygon(QVModelController& controller) {
    for (const ConnectionsForm& form : kConnectionsForms) {
        const auto game = QVModelPolygon::create();
        game->makeBox(cocos2d::CCSize(10, 10), CCPoint(0, 0), true);
        // The polygon must be in the store, since loading finds a linked model there; the test
        // with an unstored polygon ends with no shape.
        controller.addModel(game, QVModelController::kAppend);
        const auto source = Component::create();
        source->template attribute<QVAttributeShape>("Collision Shape")->setValue(game, true);
        installKeysOf({source.get()});

        const auto loaded = Component::create();
        controller.addModel(loaded, QVModelController::kAppend);
        // This pointer keeps the old polygon alive, so that it can still be asked about after the
        // component lets go of it.
        const auto own = loaded->getCollisionShape();
        ASSERT_TRUE(controller.hasModel(own));
        form.load(*loaded, *source);
        EXPECT_EQ(loaded->getCollisionShape(), game) << loaded->className() << " " << form.name;
        EXPECT_FALSE(controller.hasModel(own)) << loaded->className() << " " << form.name;
        EXPECT_THAT(own->referencingAttributes(), IsEmpty());
        EXPECT_TRUE(controller.hasModel(game));

        // Connections that link the polygon already linked remove nothing.
        form.load(*loaded, *loaded);
        EXPECT_EQ(loaded->getCollisionShape(), game);
        EXPECT_TRUE(controller.hasModel(game)) << loaded->className() << " " << form.name;

        const auto untouched = Component::create();
        controller.addModel(untouched, QVModelController::kAppend);
        const auto kept = untouched->getCollisionShape();
        // The link in the data is the polygon that the component made itself, so removal has to
        // depend on whether the link changes and not merely on who made the polygon.
        form.load(*untouched, *untouched);
        EXPECT_EQ(untouched->getCollisionShape(), kept);
        EXPECT_TRUE(controller.hasModel(kept)) << untouched->className() << " " << form.name;
    }
}

TEST_F(QVModelComponentMotionTest, LoadedConnectionsReplaceTheOwnPolygonAndTakeItFromTheStore) {
    // An assertion that fails inside the helper leaves the helper only, so the jump is still
    // checked after a failed move.
    expectTheGamesShapeReplacesTheOwnPolygon<QVModelComponentMove>(controller);
    expectTheGamesShapeReplacesTheOwnPolygon<QVModelComponentIsoJump>(controller);
}

TEST_F(QVModelComponentMotionTest, ConnectionsToAMissingShapeLeaveNoPolygonInTheStore) {
    const auto loaded = stored<QVModelComponentMove>();
    const auto own = loaded->getCollisionShape();
    const auto unstored = QVModelPolygon::create();
    const auto source = QVModelComponentMove::create();
    source->attribute<QVAttributeShape>("Collision Shape")->setValue(unstored, true);
    installKeysOf({source.get()});
    unpackConnectionBytes(*loaded, packedConnectionBytes(*source));
    // The own polygon is removed even when its replacement is not found, so the component ends
    // with no shape rather than with its old one.
    EXPECT_FALSE(loaded->getCollisionShape());
    EXPECT_FALSE(controller.hasModel(own));
}

TEST_F(QVModelComponentMotionTest, ClonesCopyTheValuesAndOwnADeepCloneOfTheShape) {
    const auto source = stored<QVModelComponentMove>();
    // The box gives the polygon four corners, so that the copy's count of 4 shows that the points
    // were cloned too.
    source->getCollisionShape()->makeBox(cocos2d::CCSize(4, 2), CCPoint(0, 0), true);
    source->attribute<QVAttributeStringList>("Event")->setValue("kSwipe-Pad-2");
    source->attribute<QVAttributeFloat>("Angular Velocity")->setEmpty(false, true);
    const auto sound = stored<QVModelSound>();
    source->attribute<QVAttributeSound>("Sound")->setValue(sound);

    const auto copy = castModel<QVModelComponentMove>(source->clone(false, true));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getEvent(), "kSwipe-Pad-2");
    EXPECT_TRUE(copy->hasAngularVelocity());
    EXPECT_FALSE(copy->hasLinearVelocityX() || copy->hasLinearVelocityY());
    // A linked sound is shared, while the shape is cloned.
    EXPECT_EQ(copy->getSound(), sound);
    ASSERT_TRUE(copy->getCollisionShape());
    EXPECT_NE(copy->getCollisionShape(), source->getCollisionShape());
    EXPECT_EQ(copy->getCollisionShape()->pointCount(), 4);
    // The clone was asked for with true as its second argument, and its polygon is in the store
    // although the test never added it.
    EXPECT_TRUE(controller.hasModel(copy->getCollisionShape()));
    // The source's shape and its clone are the only polygons.
    EXPECT_EQ(controller.getModels<QVModelPolygon>().size(), 2u);

    copy->attribute<QVAttributeStringList>("Event")->setValue("kEventStart");
    EXPECT_EQ(source->getEvent(), "kSwipe-Pad-2");

    const auto jump = QVModelComponentIsoJump::create();
    jump->attribute<QVAttributeFloat>("Jump Count")->setValue(2);
    const auto jumpCopy = castModel<QVModelComponentIsoJump>(jump->clone(false, false));
    ASSERT_TRUE(jumpCopy);
    EXPECT_EQ(jumpCopy->getJumpCount(), 2);
    EXPECT_EQ(jumpCopy->getJumpVelocity(), CCPoint(0, 50));
    EXPECT_NE(jumpCopy->getCollisionShape(), jump->getCollisionShape());

    const auto slide = QVModelComponentSlide::create();
    const auto slideCopy = castModel<QVModelComponentSlide>(slide->clone(false, false));
    ASSERT_TRUE(slideCopy);
    EXPECT_FALSE(slideCopy->getCollisionShape());
    const auto motor = QVModelComponentMotor::create();
    motor->attribute<QVAttributePoint>("Linear Multiplier")->setValue(CCPoint(2, 3));
    const auto motorCopy = castModel<QVModelComponentMotor>(motor->clone(false, false));
    ASSERT_TRUE(motorCopy);
    // (2, 3) differs from the default (1, 1), so it must have come from the source.
    EXPECT_EQ(motorCopy->getLinearMultiplier(), CCPoint(2, 3));
}

} // namespace
