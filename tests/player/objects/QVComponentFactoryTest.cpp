/*
 * Tests how component models become runtime components and how those live with their owner.
 * QVComponent::create() picks the runtime class for a model or gives null, and an asset object
 * builds its components from the children of its asset when it is constructed. On top of that the
 * tests send damage from one object to another, destroy an owner with subscribed components and
 * build an asset that contains itself through an animation. The fixture holds one reference to
 * each object in its list and gives it back in TearDown(), so a test that releases an object
 * itself must take it off the list first.
 */
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "model/objects/QVModelComponentDamage.h"
#include "model/objects/QVModelComponentDeletionThreshold.h"
#include "model/objects/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelComponentRotationMapper.h"
#include "model/objects/QVModelComponentScore.h"
#include "model/objects/QVModelComponentSlide.h"
#include "model/objects/QVModelComponentSpawner.h"
#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectButtonControl.h"
#include "model/game/QVModelSound.h"
#include "player/screens/QVObjectModelHolder.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVComponentIsoJump.h"
#include "player/objects/QVComponentMotor.h"
#include "player/objects/QVComponentMove.h"
#include "player/objects/QVComponentRotationMapper.h"
#include "player/objects/QVComponentSlide.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"

#include "CCNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// An object that hits units and characters.
class Dealer : public QVPObjectAsset {
public:
    explicit Dealer(std::shared_ptr<QVModelObjectAsset> model) : QVPObjectAsset(std::move(model)) {
        // The destroy type is set on the object itself, so the model handed in needs no setting
        // for it.
        setDestroyType(kDestroyAllCollision);
    }
};

class ComponentFactoryTest : public ObjectFixture {
protected:
    void TearDown() override {
        // The objects go before the input controller, while the controller their components may
        // have subscribed to still exists.
        for (QVPObjectAsset* object : objects) object->release();
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // The components are added to the asset and not to the object's model, and this happens before
    // the object is constructed. The reference from new belongs to the list; the returned pointer
    // is only borrowed.
    QVPObjectAsset* objectWith(const std::vector<std::shared_ptr<QVModel>>& components) {
        auto asset = obstacle(false);
        for (const auto& component : components) asset->addChild(component);
        auto model = QVModelObjectAsset::create();
        model->setAsset(asset);
        objects.push_back(new QVPObjectAsset(model));
        return objects.back();
    }

    std::vector<QVPObjectAsset*> objects;
};

TEST_F(ComponentFactoryTest, EachComponentModelGivesItsKindOrNone) {
    using Check = std::function<bool(QVComponent*)>;
    // Expects no component at all. The other checks cast dynamically, which gives null both for
    // another class and for a null component, so they can be called with whatever create()
    // returns.
    const Check none = [](QVComponent* component) { return component == nullptr; };
    const Check health = [](QVComponent* component) { return dynamic_cast<QVComponentHealth*>(component); };
    const Check motor = [](QVComponent* component) { return dynamic_cast<QVComponentMotor*>(component); };
    const Check move = [](QVComponent* component) { return dynamic_cast<QVComponentMove*>(component); };
    const Check isoJump = [](QVComponent* component) { return dynamic_cast<QVComponentIsoJump*>(component); };
    const Check slide = [](QVComponent* component) { return dynamic_cast<QVComponentSlide*>(component); };
    const Check rotationMapper = [](QVComponent* component) {
        return dynamic_cast<QVComponentRotationMapper*>(component);
    };
    struct Case {
        const char* name;
        std::shared_ptr<QVModel> model;
        Check check;
    };
    // One row for each kind of model. The first six have a runtime class; the others must give
    // null, and so must a null model, which create() has to accept.
    const Case cases[] = {
        {"health", QVModelComponentHealth::create(), health},
        {"motor", QVModelComponentMotor::create(), motor},
        {"move", QVModelComponentMove::create(), move},
        {"iso-jump", QVModelComponentIsoJump::create(), isoJump},
        {"slide", QVModelComponentSlide::create(), slide},
        {"rotation mapper", QVModelComponentRotationMapper::create(), rotationMapper},
        // Read directly by their users.
        {"score", QVModelComponentScore::create(), none},
        {"damage", QVModelComponentDamage::create(), none},
        {"deletion threshold", QVModelComponentDeletionThreshold::create(), none},
        {"forced movement", QVModelComponentForcedMovement::create(), none},
        {"character gameplay settings", QVModelComponentCharacterGameplaySettings::create(), none},
        {"character icon", QVModelComponentCharacterIcon::create(), none},
        {"spawner", QVModelComponentSpawner::create(), none},
        {"wake-up", QVModelComponentWakeup::create(), none},
        {"no model", nullptr, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVComponent* component = QVComponent::create(c.model);
        EXPECT_TRUE(c.check(component));
        // For the rows without a runtime class the null was the expected result. For the other
        // rows the check above has already failed, and skipping the rest avoids using a null
        // pointer.
        if (!component) continue;
        EXPECT_EQ(component->getModel(), c.model);
        // A component made directly by create() belongs to no object and is switched off; it gets
        // an owner when an asset object builds it, as the next test shows.
        EXPECT_EQ(component->getOwner(), nullptr);
        EXPECT_FALSE(component->isActive());
        // The caller owns the reference that create() returns.
        component->release();
    }
}

// The score model between the two health models gives no component and leaves no gap, so three
// children make a list of two. With several health components, the first in child order is the one
// the object reports.
TEST_F(ComponentFactoryTest, OwnersKeepTheirComponentsInChildOrder) {
    auto first = QVModelComponentHealth::create();
    auto second = QVModelComponentHealth::create();
    QVPObjectAsset* object = objectWith({first, QVModelComponentScore::create(), second});
    const std::vector<QVComponent*> components = object->getComponents();
    // An assertion, since the lines below index the list.
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0]->getModel(), first);
    EXPECT_EQ(components[1]->getModel(), second);
    EXPECT_EQ(components[0]->getOwner(), object);
    EXPECT_EQ(object->getHealthComponent(), components[0]);
    EXPECT_EQ(objectWith({QVModelComponentMotor::create()})->getHealthComponent(), nullptr);
}

// A hit through the damage contact: a victim with health loses it, one
// without dies.
TEST_F(ComponentFactoryTest, DamageContactsReachTheVictimsHealth) {
    // Built by hand because objectWith() makes plain asset objects, and this one has to be a
    // Dealer. It goes on the same list, so TearDown() releases it too.
    auto dealerAsset = obstacle(false);
    auto damage = QVModelComponentDamage::create();
    damage->attribute<QVAttributeFloat>("Damage")->setValue(2, true);
    dealerAsset->addChild(damage);
    auto dealerModel = QVModelObjectAsset::create();
    dealerModel->setAsset(dealerAsset);
    objects.push_back(new Dealer(dealerModel));
    QVPObjectAsset* dealer = objects.back();

    auto healthModel = QVModelComponentHealth::create();
    healthModel->attribute<QVAttributeFloat>("Health")->setValue(5, true);
    QVPObjectAsset* withHealth = objectWith({healthModel});
    QVPObjectAsset* without = objectWith({});
    // Plain asset objects are marked as units here, so that they belong to what the dealer's
    // destroy type covers.
    withHealth->setTypeFlags(QVPObject::kTypeUnit);
    without->setTypeFlags(QVPObject::kTypeUnit);

    // The handler is called directly, so the test needs neither bodies nor a step of the world.
    // With a damage of 2 the first victim goes from 5 to 3 and lives; the second has no health to
    // lose and is marked for death at once.
    QVPObjectAsset::handleDamageContact(dealer, withHealth);
    QVPObjectAsset::handleDamageContact(dealer, without);
    EXPECT_EQ(withHealth->getHealthComponent()->health, 3);
    EXPECT_FALSE(withHealth->isPendingDeath());
    EXPECT_TRUE(without->isPendingDeath());
}

// Every kind with its animation, sound and subscriptions, switched on and
// then destroyed with its owner: nothing is left behind (ASan) and a later
// press or release reaches nothing.
TEST_F(ComponentFactoryTest, AnOwnerGoneWithEveryKindLeavesNothingBehind) {
    const auto sound = QVModelSound::create();
    // Gives a model whichever of these attributes it has. attribute() returns null for a name the
    // model lacks, so one list of names serves all six kinds.
    const auto withMedia = [&](std::shared_ptr<QVModel> model) {
        for (const char* name : {"Animation", "Taking Damage Anim.", "Ground"})
            if (auto* link = model->attribute<QVAttributeAnimation>(name)) link->setValue(oneFrameAnimation(), true);
        for (const char* name : {"Sound", "Jump Sound", "Double Jump Sound", "Slide Sound", "Taking Damage Sound"})
            if (auto* link = model->attribute<QVAttributeSound>(name)) link->setValue(sound, true);
        if (auto* event = model->attribute<QVAttributeStringList>("Event")) event->setValue("kButton-A-0", true);
        return model;
    };
    auto slide = withMedia(QVModelComponentSlide::create());
    // Comes after withMedia(), which has just set the same attribute to the button's event; in the
    // other order this value would be lost.
    slide->attribute<QVAttributeStringList>("Event")->setValue("kEventButton", true);
    QVPObjectAsset* object =
        objectWith({withMedia(QVModelComponentMove::create()), withMedia(QVModelComponentIsoJump::create()), slide,
                    withMedia(QVModelComponentMotor::create()), withMedia(QVModelComponentRotationMapper::create()),
                    withMedia(QVModelComponentHealth::create())});
    ASSERT_EQ(object->getComponents().size(), 6u);
    object->createPhysicsBody(world, false);
    // Stands in for a button on the screen: a bare node whose user object carries the button
    // model. Its name, A, is the one in the event "kButton-A-0" that the components were given.
    auto* control = new cocos2d::CCNode();
    auto model = QVModelObjectButtonControl::create();
    model->setName("A");
    control->setUserObject(QVObjectModelHolder::create(model));
    QVPInputController& input = *QVPInputController::shared();
    input.notifyActionSubscribers(control, 11, 0);
    // Lets the components act on the event for a few frames before the damage, so that they are at
    // work when the owner goes.
    for (int i = 0; i < 3; ++i) object->update(1.0f / 60);
    object->getHealthComponent()->applyDamage(1, 0);
    object->update(1.0f / 60);
    // Takes the object off the list before its release; TearDown() would otherwise release it a
    // second time.
    objects.erase(std::find(objects.begin(), objects.end(), object));
    object->release();
    // Both events are sent after the owner is gone. A component that had kept its subscription
    // would be called here in freed memory. The control has to live until the last of them.
    input.notifyActionSubscribers(control, 11, 0);
    input.notifyActionSubscribers(control, 12, 0);
    control->release();
}

// An animation holding a unit of the asset whose component shows that
// animation again: the animation object's nesting guard ends it.
TEST_F(ComponentFactoryTest, AnAnimationAndComponentCycleBuildsAFiniteObject) {
    // The circle runs from the asset to its move component, on to the animation, to the unit
    // inside it and back to the same asset. Building one object would thus build another inside it
    // without end if nothing limited the nesting.
    auto asset = obstacle(false);
    auto cycle = QVModelAnimation::create();
    auto unit = QVModelObjectAssetUnit::create();
    unit->setAsset(asset);
    cycle->addChild(unit);
    auto move = QVModelComponentMove::create();
    move->attribute<QVAttributeAnimation>("Animation")->setValue(cycle, true);
    asset->addChild(move);
    auto model = QVModelObjectAsset::create();
    model->setAsset(asset);
    objects.push_back(new QVPObjectAsset(model));
    // The static cast holds because the move model is the only component of the asset.
    auto* shown = static_cast<QVComponentMove*>(objects.back()->getComponents().at(0))->getAnimation();
    ASSERT_NE(shown, nullptr);
    int depth = 0;
    // Walks inwards from one animation to the object that is its first image, and on to that
    // object's own animation. It stops where the image is no asset object, has no component or
    // shows no animation. The limit of 100 ends the walk even if the nesting went deeper, and the
    // check below then fails.
    for (cocos2d::CCNode* node = shown; node && depth < 100; ++depth) {
        auto* object = dynamic_cast<QVPObjectAsset*>(static_cast<QVPAnimationObject*>(node)->getImageAt(0));
        node = object && !object->getComponents().empty()
                   ? static_cast<QVComponentMove*>(object->getComponents().at(0))->getAnimation()
                   : nullptr;
    }
    // The outermost animation is counted too, hence the one above the nesting limit.
    EXPECT_LE(depth, QVPAnimationObject::kMaxNesting + 1);
    unit->setAsset(nullptr); // the models' own cycle goes
}

} // namespace
