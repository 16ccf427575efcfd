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
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVComponentIsoJump.h"
#include "player/objects/QVComponentMotor.h"
#include "player/objects/QVComponentMove.h"
#include "player/objects/QVComponentRotationMapper.h"
#include "player/objects/QVComponentSlide.h"
#include "player/world/QVPObjectAsset.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An object that hits units and characters.
class Dealer : public QVPObjectAsset {
public:
    explicit Dealer(std::shared_ptr<QVModelObjectAsset> model) : QVPObjectAsset(std::move(model)) {
        setDestroyType(kDestroyAllCollision);
    }
};

class ComponentFactoryTest : public ObjectFixture {
protected:
    void TearDown() override {
        for (QVPObjectAsset* object : objects) object->release();
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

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
        if (!component) continue;
        EXPECT_EQ(component->getModel(), c.model);
        EXPECT_EQ(component->getOwner(), nullptr);
        EXPECT_FALSE(component->isActive());
        component->release();
    }
}

TEST_F(ComponentFactoryTest, OwnersKeepTheirComponentsInChildOrder) {
    auto first = QVModelComponentHealth::create();
    auto second = QVModelComponentHealth::create();
    QVPObjectAsset* object = objectWith({first, QVModelComponentScore::create(), second});
    const std::vector<QVComponent*> components = object->getComponents();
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
    withHealth->setTypeFlags(QVPObject::kTypeUnit);
    without->setTypeFlags(QVPObject::kTypeUnit);

    QVPObjectAsset::handleDamageContact(dealer, withHealth);
    QVPObjectAsset::handleDamageContact(dealer, without);
    EXPECT_EQ(withHealth->getHealthComponent()->health, 3);
    EXPECT_FALSE(withHealth->isPendingDeath());
    EXPECT_TRUE(without->isPendingDeath());
}

} // namespace
