/*
 * Checks attributes that link one model to another: how a link is resolved, stored, copied and
 * announced. Links are loaded in a connections pass of their own, where the record holds the id of
 * the target and the controller's store turns it into a model, so a target has to be stored before
 * its link is loaded. The target in turn lists the attributes that refer to it, and that list must
 * follow setters, clones and destruction. Shape and animation links behave as owned parts of their
 * model, while a sound is shared between copies.
 */
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeObject.h"
#include "model/QVAttributeObjectAsset.h"
#include "model/QVAttributeParticlesEmitters.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeSprite.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelCircle.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectImage.h"

#include "support/AttributeTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Polygon = QVModelPolygon;
using Circle = QVModelCircle;
using Sprite = QVModelSprite;
using Sound = QVModelSound;
using Container = QVModelSpriteContainer;
using Animation = QVModelAnimation;

// A subclass of the sprite container class, which sprite links refuse.
class SubContainer : public QVModelClass<SubContainer, QVModelSpriteContainer> {
public:
    static constexpr const char* kClassName = "SubContainer";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};

class QVAttributeModelLinkTest : public AttributeTest {
protected:
    // Ids are resolved through the controller, so a model must be added to it before a record with
    // its id can be loaded into a link.
    template <class T> std::shared_ptr<T> stored() {
        std::shared_ptr<T> model = T::create();
        controller.addModel(model, QVModelController::kAppend);
        return model;
    }

    static std::string linkRecord(const QVModel::Pointer& model) {
        return mpMap({{kValue, mpUInt(model->id())}});
    }
    // Sets the link as loading does, which sends the listener nothing, so a test can count the
    // notices of its own calls.
    static void link(QVBaseAttribute& attribute, const QVModel::Pointer& model) {
        unpackConnectionBytes(attribute, linkRecord(model));
    }
};

TEST_F(QVAttributeModelLinkTest, LinksResolveByKindInTheConnectionsPass) {
    auto* sound = new QVAttributeSound("Sound", model.get());
    auto* shape = new QVAttributeShape("Collision Shape", model.get());
    auto* image = new QVAttributeSprite("Image", model.get());
    const auto spriteModel = stored<Sprite>();
    const auto circle = stored<Circle>();
    const auto container = stored<Container>();
    const auto subContainer = stored<SubContainer>();

    // The sound attribute refuses a sprite model and stays without a link; the shape attribute
    // accepts the circle and is entered in the circle's list of referencing attributes.
    unpackConnectionBytes(*sound, linkRecord(spriteModel));
    unpackConnectionBytes(*shape, linkRecord(circle));
    EXPECT_EQ(sound->linkedModel(), nullptr);
    EXPECT_EQ(shape->linkedModel(), circle);
    EXPECT_THAT(circle->referencingAttributes(), ElementsAre(shape));

    // The sprite link takes the container class itself but not a subclass of it. Neither a refused
    // model nor a record without an id disturbs the link already there.
    unpackConnectionBytes(*image, linkRecord(container));
    for (const QVModel::Pointer& refused : {QVModel::Pointer(subContainer), QVModel::Pointer(spriteModel)}) {
        unpackConnectionBytes(*image, linkRecord(refused));
        unpackConnectionBytes(*image, mpMap({}));
    }
    EXPECT_EQ(image->linkedModel(), container);
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVAttributeModelLinkTest, ARecordWithoutAnIdDropsATemplateLink) {
    auto* shape = new QVAttributeShape("Collision Shape", model.get());
    const auto polygon = stored<Polygon>();
    unpackConnectionBytes(*shape, linkRecord(polygon));
    // Unlike the sprite link, this one is cleared by a record without an id, and the back
    // reference goes with it. A negative id does not count as missing: it raises the type error.
    unpackConnectionBytes(*shape, mpMap({}));
    EXPECT_EQ(shape->linkedModel(), nullptr);
    EXPECT_THAT(polygon->referencingAttributes(), IsEmpty());
    EXPECT_THROW(unpackConnectionBytes(*shape, mpMap({{kValue, mpInt(-1)}})), msgpack::type_error);
}

TEST_F(QVAttributeModelLinkTest, BackReferencesFollowTheLink) {
    const auto first = stored<Sound>();
    const auto second = stored<Sound>();
    auto* sound = new QVAttributeSound("Sound", model.get());
    sound->setValue(first);
    // Setting the same model again changes nothing and sends nothing, so three calls leave two
    // notices. The move to the second sound also takes the attribute off the first one's list.
    sound->setValue(first);
    sound->setValue(second);
    EXPECT_THAT(first->referencingAttributes(), IsEmpty());
    EXPECT_THAT(second->referencingAttributes(), ElementsAre(sound));
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Sound 0", "attributeChanged 1.Sound 0"));

    // A clone enters itself in the target's list beside the original, and both destructors take
    // their entry out again. Without that the sound would keep pointers to dead attributes.
    std::unique_ptr<QVBaseAttribute> copy(sound->cloneWithName("Copy"));
    EXPECT_THAT(second->referencingAttributes(), ElementsAre(sound, copy.get()));
    copy.reset();
    delete sound;
    EXPECT_THAT(second->referencingAttributes(), IsEmpty());
}

TEST_F(QVAttributeModelLinkTest, ACopyOfAnOwnerHasItsOwnShapeAndAnimation) {
    const auto polygon = stored<Polygon>();
    const auto animation = stored<Animation>();
    auto* shape = new QVAttributeShape("Collision Shape", model.get());
    auto* walk = new QVAttributeAnimation("Walk", model.get());
    auto* sound = new QVAttributeSound("Sound", model.get());
    const auto click = stored<Sound>();
    link(*shape, polygon);
    link(*walk, animation);
    link(*sound, click);
    controller.addModel(model, QVModelController::kAppend);

    // Cloning the owner also clones the linked polygon and animation and puts the clones in the
    // store, where their ids find them. The sound is not cloned: original and copy refer to the
    // same one, which then lists two attributes.
    const QVModel::Pointer copy = model->clone(false, true);
    const auto* copiedShape = copy->attribute<QVAttributeShape>("Collision Shape");
    const auto* copiedWalk = copy->attribute<QVAttributeAnimation>("Walk");
    ASSERT_NE(copiedShape->linkedModel(), nullptr);
    EXPECT_NE(copiedShape->linkedModel(), polygon);
    EXPECT_EQ(controller.getModel<Polygon>(copiedShape->linkedModel()->id()), copiedShape->linkedModel());
    EXPECT_THAT(polygon->referencingAttributes(), ElementsAre(shape));
    EXPECT_NE(copiedWalk->linkedModel(), animation);
    EXPECT_EQ(controller.getModel<Animation>(copiedWalk->linkedModel()->id()), copiedWalk->linkedModel());
    EXPECT_EQ(copy->attribute<QVAttributeSound>("Sound")->linkedModel(), click);
    EXPECT_THAT(click->referencingAttributes(), ElementsAre(sound, copy->attribute("Sound")));
}

TEST_F(QVAttributeModelLinkTest, AShapeLinkedFromItsOwnShapeIsCopiedOnce) {
    const auto polygon = stored<Polygon>();
    auto* self = new QVAttributeShape("Collision Shape", polygon.get());
    link(*self, polygon);
    const QVModel::Pointer copy = polygon->clone(true, true);
    // The result is a chain of copy, inner and original: the copy links to a second clone, whose
    // own link leads back to the original polygon. Cloning along that link again and again would
    // never end.
    const QVModel::Pointer inner = copy->attribute<QVAttributeShape>("Collision Shape")->linkedModel();
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, polygon);
    EXPECT_EQ(inner->attribute<QVAttributeShape>("Collision Shape")->linkedModel(), polygon);
    for (const QVModel::Pointer& model : {QVModel::Pointer(polygon), inner}) { // let the models go
        unpackConnectionBytes(*model->attribute("Collision Shape"), mpMap({}));
    }
}

TEST_F(QVAttributeModelLinkTest, TheAnimationLinkFollowsTheLoopOfItsAnimation) {
    const auto animation = stored<Animation>();
    // The link's own flag starts as true, so the false read after loading has to come from the
    // animation. The pack loader and the dictionary loader must both pick it up.
    animation->setLoop(false);
    auto* walk = new QVAttributeAnimation("Walk", model.get());
    EXPECT_TRUE(walk->loop());
    unpackConnectionBytes(*walk, linkRecord(animation));
    EXPECT_FALSE(walk->loop());
    EXPECT_EQ(walk->getSpriteContainer(), nullptr);

    auto* run = new QVAttributeAnimation("Run", model.get());
    cocos2d::CCDictionary* connections = cocos2d::CCDictionary::create();
    connections->setObject(cocos2d::CCString::createWithFormat("%u", animation->id()), "value");
    run->loadConnectionsFromDictionary(connections);
    EXPECT_EQ(run->linkedModel(), animation);
    EXPECT_FALSE(run->loop());
}

TEST_F(QVAttributeModelLinkTest, TheSpriteLinkPassesItsAtlasFlagToTheContainer) {
    const auto container = stored<Container>();
    const auto* excluded = container->attribute<QVAttributeBool>("Excluded From Atlas");
    container->addListener(&listener);
    auto* image = new QVAttributeSprite("Image", model.get());
    // No container is linked yet, so the flag is merely kept and nothing is sent. Linking then
    // passes it on before the link announces its own change, which is why the container's notice,
    // with the prefix 2, comes first.
    image->setExcludedFromAtlas(true);
    image->setModel(container);
    image->setModel(container);
    image->setExcludedFromAtlas(false);
    EXPECT_FALSE(excluded->value());
    EXPECT_THAT(listener.notices,
                ElementsAre("attributeChanged 2.Excluded From Atlas 0", "attributeChanged 1.Image 0",
                            "attributeChanged 1.Image 0", "attributeChanged 2.Excluded From Atlas 0"));
    EXPECT_THAT(container->referencingAttributes(), ElementsAre(image));
}

TEST_F(QVAttributeModelLinkTest, AnEmptyLinkStoresNoId) {
    auto* image = new QVAttributeSprite("Image", model.get());
    auto* sound = new QVAttributeSound("Sound", model.get());
    for (const QVBaseAttribute* link :
         {static_cast<QVBaseAttribute*>(image), static_cast<QVBaseAttribute*>(sound)}) {
        // An unset link registers no keys and writes an empty connections record instead of an id
        // of 0. The main record stays empty too, as the id belongs to the connections pass.
        link->registerKeys();
        EXPECT_THAT(QVKeyDictionary::registeredKeys(), IsEmpty());
        EXPECT_EQ(packedConnectionBytes(*link), mpMap({}));
        EXPECT_EQ(link->saveConnectionsToDictionary()->count(), 0u);
        EXPECT_EQ(packedBytes(*link), mpMap({}));
    }
    const auto click = stored<Sound>();
    link(*sound, click);
    EXPECT_EQ(packedConnectionBytes(*sound), linkRecord(click));
    EXPECT_EQ(sound->saveConnectionsToDictionary()->valueForKey("value")->m_sString,
              std::to_string(click->id()));
}

TEST_F(QVAttributeModelLinkTest, TheDictionaryFormResolvesLikeThePackForm) {
    const auto spriteModel = stored<Sprite>();
    const auto click = stored<Sound>();
    const auto container = stored<Container>();
    auto* sound = new QVAttributeSound("Sound", model.get());
    auto* image = new QVAttributeSprite("Image", model.get());
    link(*sound, click);
    image->setModel(container, true);
    cocos2d::CCDictionary* connections = cocos2d::CCDictionary::create();
    connections->setObject(cocos2d::CCString::createWithFormat("%u", spriteModel->id()), "value");
    // Both get the id of a sprite model, which neither accepts. The sound loses the link it had,
    // while the sprite link keeps its container.
    sound->loadConnectionsFromDictionary(connections);
    image->loadConnectionsFromDictionary(connections);
    EXPECT_EQ(sound->linkedModel(), nullptr);
    EXPECT_EQ(image->linkedModel(), container);
}

TEST(QVAttributeClasses, EveryClassAnswersItsOwnNameAndTypeId) {
    // These attributes live on the stack without an owner, so the constructors and clone() must
    // accept a null model.
    QVAttributeParticlesEmitters emitters("Emitters", nullptr);
    QVAttributeObject object("Object", nullptr);
    QVAttributeAsset asset("Asset", nullptr);
    QVAttributeObjectAsset reference("Reference", nullptr);
    QVAttributeSprite image("Image", nullptr);
    const QVBaseAttribute* attributes[] = {&emitters, &object, &asset, &reference, &image};
    const char* names[] = {"QVAttributeParticlesEmitters", "QVAttributeObject", "QVAttributeAsset",
                           "QVAttributeObjectAsset", "QVAttributeSprite"};
    std::set<QVTypeId> ids;
    for (size_t i = 0; i < std::size(attributes); ++i) {
        EXPECT_EQ(attributes[i]->className(), names[i]);
        ids.insert(attributes[i]->typeId());
        std::unique_ptr<QVBaseAttribute> clone(attributes[i]->clone("Clone", nullptr));
        EXPECT_EQ(clone->typeId(), attributes[i]->typeId());
    }
    // The set drops duplicates, so its size matches only if the type ids all differ.
    EXPECT_EQ(ids.size(), std::size(attributes));
}

} // namespace

namespace {

TEST_F(QVAttributeModelLinkTest, TheStoreKeepsOwnedLinksWithTheirOwner) {
    const auto child = TestModelPlain::create();
    const auto polygon = Polygon::create();
    const auto frame = TestModelPlain::create();
    const auto container = Container::create();
    container->addChild(frame);
    const auto animation = stored<Animation>();
    auto* shape = new QVAttributeShape("Collision Shape", model.get());
    auto* image = new QVAttributeSprite("Image", model.get());
    auto* walk = new QVAttributeAnimation("Walk", model.get());
    model->addChild(child);
    // The polygon is stored just long enough for its id to resolve, then taken out, so that
    // storing the owner has to bring it back. The container is linked directly and needs no
    // look-up. The animation stays stored and so gives no notice when the owner is added.
    controller.addModel(polygon, QVModelController::kAppend);
    link(*shape, polygon);
    controller.removeModel(polygon);
    image->setModel(container, true);
    link(*walk, animation);
    controller.notices.clear();

    controller.addModel(model, QVModelController::kAppend);
    // The owner comes first, then its child, then the linked models in the order of their
    // attributes, with the container followed by its own child.
    EXPECT_THAT(controller.notices,
                ElementsAre("modelAdded " + describe(model), "modelAdded " + describe(child),
                            "modelAdded " + describe(polygon), "modelAdded " + describe(container),
                            "modelAdded " + describe(frame)));
    controller.notices.clear();

    // Removal takes the polygon and the animation along, but the container stays: a sprite link
    // brings its container into the store without taking it out.
    controller.removeModel(model);
    EXPECT_THAT(controller.notices,
                ElementsAre("modelRemoved " + describe(model), "modelRemoved " + describe(child),
                            "modelRemoved " + describe(polygon), "modelRemoved " + describe(animation)));
    EXPECT_TRUE(controller.hasModel(container));
}

TEST_F(QVAttributeModelLinkTest, AnAnimationMadeOfAContainerIsStoredOnceWithOneImageObjectOfIt) {
    auto* walk = new QVAttributeAnimation("Walk", model.get());
    const auto container = Container::createNamed("Walk Frames");
    for (int i = 0; i < 12; ++i) {
        container->addChild(Sprite::create());
    }
    controller.addModel(model, QVModelController::kAppend);
    controller.notices.clear();
    // The call makes an animation with a single frame, an image object showing the container, and
    // stores both. The duration counts the container's sprites at 30 per second: 12 / 30 = 0.4.
    walk->setAnimation(container);
    const std::shared_ptr<Animation> animation = walk->value();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(controller.hasModel(animation));
    EXPECT_EQ(animation->name(), "");
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    EXPECT_EQ(walk->getSpriteContainer(), container);
    ASSERT_EQ(animation->frames().size(), 1u);
    const auto image = castModel<QVModelObjectImage>(animation->frameAt(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "Walk Frames");
    EXPECT_EQ(image->getSpriteContainer(), container);
    EXPECT_TRUE(controller.hasModel(image));
    // The link's own notice comes last, after the new models are in the store, so a listener that
    // reacts to it finds them there.
    EXPECT_EQ(controller.notices.back(), "attributeChanged " + describe(walk) + " 0");

    const auto shorter = Container::createNamed("Run Frames");
    shorter->addChild(Sprite::create());
    // An existing animation is refilled rather than replaced: the same object, still with one
    // frame, now shows the shorter container and lasts 1 / 30.
    walk->setAnimation(shorter);
    EXPECT_EQ(walk->value(), animation);
    ASSERT_EQ(animation->frames().size(), 1u);
    EXPECT_EQ(castModel<QVModelObjectImage>(animation->frameAt(0))->getSpriteContainer(), shorter);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.0f / 30);

    walk->setAnimation(nullptr);
    EXPECT_TRUE(animation->frames().empty());
    EXPECT_EQ(walk->getSpriteContainer(), nullptr);
}

TEST_F(QVAttributeModelLinkTest, AnAnimationMadeForNoContainerLastsThreeSecondsAndLoopsAsTheLinkDoes) {
    auto* walk = new QVAttributeAnimation("Walk", model.get());
    // Even without a container an animation is made, with no frames and a fixed length of 3. Its
    // loop flag comes from the link, which starts out looping.
    walk->setAnimation(nullptr);
    ASSERT_TRUE(walk->value());
    EXPECT_EQ(walk->value()->getDuration(), 3);
    EXPECT_TRUE(walk->value()->frames().empty());
    EXPECT_TRUE(walk->value()->attribute<QVAttributeBool>("Loop")->value());
}

} // namespace
