/*
 * Builds a small game of linked media models, packs it, and checks that it loads alike from a
 * folder and from a package. makeGame runs while the fixture is being constructed: it creates the
 * models, notes their ids, packs them and resets the controller before and after, so that the
 * checks meet loaded models and not the ones built here. expectTheGameLoaded then fetches the
 * models by the noted ids and compares values and links.
 */
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSpriteContainer.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Goes both into the general settings and into the package made from them.
const char kUserId[] = "777";

// A game of one model of each media class: two sprites framed by a container
// and listed by an atlas, a sound, a font and an animation.
class QVMediaModelsPackageTest : public PackageTest {
protected:
    QVMediaModelsPackageTest() : game(makeGame()) {}

    QVTestGamePackage makeGame() {
        controller.reset();
        const auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue(kUserId, true);
        const auto first = QVModelSprite::create();
        first->attribute<QVAttributeSize>("Size")->setValue(cocos2d::CCSize(12, 34), true);
        const auto second = QVModelSprite::create();
        const auto container = QVModelSpriteContainer::create();
        container->attribute<QVAttributeFloat>("Animation Speed")->setValue(2.5f, true);
        container->addChild(first, true);
        container->addChild(second, true);
        const auto atlas = QVModelAtlas::create();
        atlas->attribute<QVAttributeFloat>("width")->setValue(1024, true);
        // second already is a child of the container, so loading has to link one sprite to two
        // parents.
        atlas->addChild(second, true);
        const auto font = QVModelFont::create();
        font->attribute<QVAttributeInt>("Line Height")->setValue(18, true);
        const auto sound = QVModelSound::create();
        const auto animation = QVModelAnimation::create();
        animation->setLoop(false);
        animation->setDuration(3);
        // expectTheGameLoaded picks the models by position in this list, so the order here and the
        // indexes there must change together.
        ids = {first->id(), second->id(), container->id(), atlas->id(),
               font->id(),  sound->id(),  animation->id()};

        QVTestGamePackage package(kUserId);
        package.addPacks("QVModelGeneralSettings.0", {settings})
            .addPacks("QVModelSprite.0", {first, second})
            .addPacks("QVModelSpriteContainer.0", {container})
            .addPacks("QVModelAtlas.0", {atlas})
            .addPacks("QVModelFont.0", {font})
            .addPacks("QVModelSound.0", {sound})
            .addPacks("QVModelAnimation.0", {animation});
        controller.reset();
        return package;
    }

    void expectTheGameLoaded() const {
        const auto first = controller.getModel<QVModelSprite>(ids[0]);
        const auto second = controller.getModel<QVModelSprite>(ids[1]);
        const auto container = controller.getModel<QVModelSpriteContainer>(ids[2]);
        const auto atlas = controller.getModel<QVModelAtlas>(ids[3]);
        const auto font = controller.getModel<QVModelFont>(ids[4]);
        const auto animation = controller.getModel<QVModelAnimation>(ids[6]);
        // Stops before the null pointers would be dereferenced below. An ASSERT leaves this method
        // only, not the test that called it.
        ASSERT_TRUE(first && second && container && atlas && font && animation);
        EXPECT_TRUE(controller.getModel<QVModelSound>(ids[5]));
        EXPECT_EQ(first->getSize(), cocos2d::CCSize(12, 34));
        // The matcher compares pointers: the frames must be the very models that the controller
        // answers for these ids, not equal copies.
        EXPECT_THAT(container->frames(), ElementsAre(first, second));
        // The size was set on the first sprite and not on the container, so this reads through the
        // restored link.
        EXPECT_EQ(container->frameSizeAt(0), cocos2d::CCSize(12, 34));
        EXPECT_THAT(atlas->frames(), ElementsAre(second));
        EXPECT_EQ(atlas->attribute<QVAttributeFloat>("width")->value(), 1024);
        EXPECT_EQ(font->attribute<QVAttributeInt>("Line Height")->value(), 18);
        // makeGame sets no name, so the default has to be there after loading as well.
        EXPECT_EQ(font->name(), "Default Font");
        EXPECT_FALSE(animation->attribute<QVAttributeBool>("Loop")->value());
        EXPECT_EQ(animation->getDuration(), 3);
    }

    // Must stay declared above game: members are initialized in the order of their declaration,
    // and makeGame assigns this list while game is being initialized.
    std::vector<uint32_t> ids; // of the game's media models, set by makeGame
    QVTestGamePackage game;
};

TEST_F(QVMediaModelsPackageTest, MediaModelsLoadAlikeFromTheFolderAndFromThePackage) {
    // The check is handed over as a callback, so both ways of loading are held to the same
    // expectations.
    expectLoadsFromFolderAndPackage(game, [this] { expectTheGameLoaded(); });
}

} // namespace
