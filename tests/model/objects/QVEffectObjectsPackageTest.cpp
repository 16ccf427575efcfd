/*
 * Builds a game with effect, logic, path, trigger and background objects, packs it, and checks
 * that values and links come back after loading. make records each model twice: its id in ids for
 * lookup after loading, and the model itself in stems for packing. makeGame sets and links the
 * models, groups stems by class and resets the controller; expectTheGameLoaded then fetches the
 * loaded models by id. Links are checked by comparing model pointers, so a loaded copy of a linked
 * model would not pass.
 */
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelComponentScore.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "model/objects/QVModelObjectTrail.h"
#include "support/model/PackageTest.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <gmock/gmock.h>

using cocos2d::CCPoint;
using ::testing::ElementsAre;

namespace {

const char kUserId[] = "808";

// A game of one model of each effect, particle, logic, path, trigger and
// background class, linked as an editor links them: textures and images to a
// sprite container, emitters and a component under the particles object, an
// obstacle asset under the teleport.
class QVEffectObjectsPackageTest : public PackageTest {
protected:
    QVEffectObjectsPackageTest() : game(makeGame()) {}

    template <class T>
    std::shared_ptr<T> make() {
        const auto model = T::create();
        // The class name is the key, so a second make of the same class would overwrite the first
        // id, and loaded would no longer find the first model.
        ids[T::kClassName] = model->id();
        stems.push_back(model);
        return model;
    }

    template <class T>
    std::shared_ptr<T> loaded() const {
        // at throws for a class that makeGame never made; a model that did not load is caught by
        // the assertions on the returned pointer.
        return controller.getModel<T>(ids.at(T::kClassName));
    }

    QVTestGamePackage makeGame() {
        controller.reset();
        const auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue(kUserId, true);
        const auto sprite = make<QVModelSprite>();
        const auto container = make<QVModelSpriteContainer>();
        container->addChild(sprite, true);
        const auto obstacle = make<QVModelAssetObstacle>();

        // Setting the container as a texture also marks it as excluded from the atlas, which the
        // check reads from the loaded container.
        make<QVModelObjectFlag>()->attribute<QVAttributeSprite>("Texture")->setModel(container, true);
        make<QVModelObjectTrail>()->attribute<QVAttributeFloat>("Length")->setValue(120, true);
        make<QVModelObjectLight>()->attribute<QVAttributeColor>("Color")->setValue(cocos2d::ccc4f(1, 2, 3, 4), true);
        make<QVModelObjectMirror>()->setScale(CCPoint(2, 3));

        const auto particles = make<QVModelObjectParticles>();
        const auto emitter = make<QVModelObjectParticlesEmitter>();
        emitter->attribute<QVAttributeFloat>("Total Particles")->setValue(12.5f, true);
        emitter->attribute<QVAttributeGradient>("Color")->setColor(1, cocos2d::ccc4f(0.5f, 0, 0, 1), true);
        emitter->attribute<QVAttributeSprite>("Texture")->setModel(container, true);
        // Made by hand rather than with make, which would replace the first emitter's id; its id
        // and its place in stems are therefore set here.
        const auto second = QVModelObjectParticlesEmitter::create();
        second->attribute<QVAttributeStringList>("Position Type")->setValue("kCCPositionTypeGrouped", true);
        stems.push_back(second);
        secondEmitter = second->id();
        const auto score = make<QVModelComponentScore>();
        particles->addChild(emitter, true);
        // The component goes between the two emitters, so emitters() has to pass over it and still
        // keep their order.
        particles->addChild(score, true);
        particles->addChild(second, true);

        const auto logic = make<QVModelObjectLogic>();
        logic->attribute<QVAttributeStringList>("Affected asset")->setValue(std::to_string(obstacle->id()), true);
        // Clearing the empty mark is enough for the logic to have the modifier, without any value
        // set.
        logic->attribute<QVAttributeFloat>("Rotation Modifier")->setEmpty(false, true);
        const auto path = make<QVModelObjectPath>();
        cocos2d::CCArray* points = cocos2d::CCArray::create();
        // Points are given as text, "{x,y}", and reach the path as (1, 2) and (3.5, -4).
        points->addObject(cocos2d::CCString::create("{1,2}"));
        points->addObject(cocos2d::CCString::create("{3.5,-4}"));
        cocos2d::CCDictionary* pathPoints = cocos2d::CCDictionary::create();
        // The dictionary carries the path's own id, the one that make has recorded and that loaded
        // will look up.
        pathPoints->setObject(cocos2d::CCString::createWithFormat("%u", path->id()), "id");
        pathPoints->setObject(points, "points");
        path->loadFromDictionary(pathPoints);
        path->attribute<QVAttributeStringList>("Play Mode")->setValue("kPlayModePingPong", true);

        make<QVModelObjectGatekeeper>()->attribute<QVAttributeFloat>("Passed Amount")->setValue(4, true);
        const auto teleport = make<QVModelObjectTeleport>();
        teleport->setAsset(obstacle);
        teleport->attribute<QVAttributeBool>("Exit Only")->setValue(true, true);
        make<QVModelObjectBackground>()->attribute<QVAttributeSprite>("Image")->setModel(container, true);

        QVTestGamePackage package(kUserId);
        package.addPacks("QVModelGeneralSettings.0", {settings});
        // A pack is added for one class at a time. Both emitters land in one list in the order of
        // stems, so "QVModelObjectParticlesEmitter.0" gets two models.
        std::map<std::string, QVModel::List> byClass;
        for (const QVModel::Pointer& model : stems) {
            byClass[model->className()].push_back(model);
        }
        for (const auto& [className, models] : byClass) {
            package.addPacks(className + ".0", models);
        }
        // Drops the fixture's references to the built models before the reset, so that the check
        // has only loaded ones to find.
        stems.clear();
        controller.reset();
        return package;
    }

    void expectTheGameLoaded() const {
        const auto container = loaded<QVModelSpriteContainer>();
        const auto obstacle = loaded<QVModelAssetObstacle>();
        ASSERT_TRUE(container && obstacle);
        EXPECT_TRUE(container->attribute<QVAttributeBool>("Excluded From Atlas")->value());

        const auto flag = loaded<QVModelObjectFlag>();
        const auto trail = loaded<QVModelObjectTrail>();
        const auto light = loaded<QVModelObjectLight>();
        const auto mirror = loaded<QVModelObjectMirror>();
        ASSERT_TRUE(flag && trail && light && mirror);
        EXPECT_EQ(flag->getTexture(), container);
        EXPECT_EQ(trail->getLength(), 120);
        EXPECT_EQ(light->getColor().a, 4);
        EXPECT_EQ(mirror->getScale(0, 0), CCPoint(2, 3));

        const auto particles = loaded<QVModelObjectParticles>();
        const auto emitter = loaded<QVModelObjectParticlesEmitter>();
        const auto second = controller.getModel<QVModelObjectParticlesEmitter>(secondEmitter);
        ASSERT_TRUE(particles && emitter && second);
        EXPECT_THAT(particles->emitters(), ElementsAre(emitter, second));
        EXPECT_THAT(particles->components(), ElementsAre(loaded<QVModelComponentScore>()));
        // The total is stored as a float and read as a whole number: 12.5 gives 12.
        EXPECT_EQ(emitter->getTotalParticles(), 12u);
        EXPECT_EQ(emitter->getColor(1).r, 0.5f);
        // makeGame sets only colour 1 of the gradient; the red of 1 in colour 0 is its default.
        EXPECT_EQ(emitter->getColor(0).r, 1);
        EXPECT_EQ(emitter->getTexture(), container);
        // The attribute holds the name kCCPositionTypeGrouped, and the getter gives the value of
        // that cocos2d constant, 2.
        EXPECT_EQ(second->getPositionType(), 2);

        const auto logic = loaded<QVModelObjectLogic>();
        const auto path = loaded<QVModelObjectPath>();
        ASSERT_TRUE(logic && path);
        EXPECT_EQ(controller.getModel(logic->getAffectedAsset()), obstacle);
        EXPECT_TRUE(logic->hasRotationModifier());
        EXPECT_FALSE(logic->hasAngularVelocityModifier());
        EXPECT_THAT(path->points(), ElementsAre(CCPoint(1, 2), CCPoint(3.5f, -4)));
        EXPECT_EQ(path->getPlayMode(), "kPlayModePingPong");

        const auto gatekeeper = loaded<QVModelObjectGatekeeper>();
        const auto teleport = loaded<QVModelObjectTeleport>();
        const auto background = loaded<QVModelObjectBackground>();
        ASSERT_TRUE(gatekeeper && teleport && background);
        EXPECT_EQ(gatekeeper->getPassedAmount(), 4);
        EXPECT_EQ(teleport->getAsset(), obstacle);
        EXPECT_TRUE(teleport->isExitOnly());
        EXPECT_EQ(background->getSpriteContainer(), container);
    }

    // These members stand above game because makeGame fills them while game is initialised, and
    // members are built in the order of declaration. Below it, ids and stems would be used before
    // they exist.
    std::map<std::string, uint32_t> ids; // by class name, set by makeGame
    uint32_t secondEmitter = 0;
    QVModel::List stems;
    QVTestGamePackage game;
};

TEST_F(QVEffectObjectsPackageTest, EachClassLoadsWithItsLinksFromTheFolderAndFromThePackage) {
    expectLoadsFromFolderAndPackage(game, [this] { expectTheGameLoaded(); });
}

} // namespace
