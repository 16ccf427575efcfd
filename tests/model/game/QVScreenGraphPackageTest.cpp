/*
 * Builds a small game of linked screens in memory, packs its models by class into a test package
 * and checks that the links are whole after loading. makeGame makes and connects the models;
 * expectTheLoadedGraph then starts from one node id and finds the rest by following ports, names
 * and ids. The controller is reset between the two, so the package and startId are all that the
 * check gets from the build.
 */
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelObjectEventObserver.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelRedirect.h"

#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The node that a port leads to, or null.
QVModel* follow(const QVModel& node, const std::string& portName) {
    // A port is an attribute of the node, and the owner of the attribute connected to it is the
    // node at the other end. A port name that the node lacks and a port without a connection both
    // give null.
    const QVBaseAttribute* input = node.attribute(portName);
    const QVBaseAttribute* output = input == nullptr ? nullptr : input->getConnectedAttribute();
    return output == nullptr ? nullptr : output->owner();
}

void addPort(QVModel& node, const std::string& name, const QVModel& target) {
    auto* port = new QVAttribute(name, &node);
    port->setConnectionType(QVBaseAttribute::kConnectionInput, true);
    port->connect(target.attribute("Load"), true);
}

// A start screen that goes on to a menu, whose event observer "Play" leads
// through a redirect to a world of one section with a screen jump "End"
// back to the menu; the world lays the menu over itself as its "UI".
class QVScreenGraphPackageTest : public PackageTest {
protected:
    QVScreenGraphPackageTest() : game(makeGame()) {}

    QVTestGamePackage makeGame() {
        controller.reset();
        QVTestGamePackage package("5");
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("5", true);
        settings->attribute<QVAttributeUInt>("Last ID")->setValue(100, true);

        const auto startScreen = QVModelScreen::create();
        startScreen->setKey("Start", true);
        const auto menuScreen = QVModelScreen::create();
        menuScreen->setKey("Menu", true);
        // The name matters: the menu node gets a port with the same text below, and the check
        // finds that port through the observer's name.
        const auto observer = QVModelObjectEventObserver::createNamed("Play");
        menuScreen->addChild(observer, true);
        const auto scene = QVModelScreenScene::create();
        scene->setKey("Level 1", true);
        const auto movement = QVModelComponentForcedMovement::create();
        const auto section = QVModelLevelSection::create();
        section->attribute<QVAttributeBool>("Init Section")->setValue(true, true);
        const auto jump = QVModelObjectScreenJump::createNamed("End");
        const auto rock = QVModelObject::create();
        section->addChild(jump, true);
        section->addChild(rock, true);
        scene->addChild(movement, true);
        scene->addChild(section, true);
        const auto redirectScreen = QVModelRedirect::create();

        const auto start = QVNodeUIStart::create();
        const auto menu = QVNodeUI::create();
        const auto redirect = QVNodeRedirect::create();
        const auto world = QVNodeScene::create();
        start->addChild(startScreen, true);
        menu->addChild(menuScreen, true);
        redirect->addChild(redirectScreen, true);
        world->addChild(scene, true);
        start->attribute("Load")->connect(menu->attribute("Load"), true);
        addPort(*menu, "Play", *redirect);
        world->attribute("UI")->connect(menu->attribute("Load"), true);
        addPort(*world, "End", *menu);
        redirectScreen->attribute<QVAttributeStringList>("Type")->setValue("kWorld", true);
        // The redirect has no connection to the world. It stores the world node's id as decimal
        // text, so an id of 12 is kept as "12" and turned back with std::stoul in the check.
        redirectScreen->attribute<QVAttributeStringList>("Target")->setValue(std::to_string(world->id()), true);

        package.addPacks("QVModelGeneralSettings.0", {settings})
            .addPacks("QVModelScreen.0", {startScreen, menuScreen})
            .addPacks("QVModelScreenScene.0", {scene})
            .addPacks("QVModelRedirect.0", {redirectScreen})
            .addPacks("QVModelLevelSection.0", {section})
            .addPacks("QVModelObject.0", {rock})
            .addPacks("QVModelObjectEventObserver.0", {observer})
            .addPacks("QVModelObjectScreenJump.0", {jump})
            .addPacks("QVModelComponentForcedMovement.0", {movement})
            .addPacks("QVNodeUIStart.0", {start})
            .addPacks("QVNodeUI.0", {menu})
            .addPacks("QVNodeRedirect.0", {redirect})
            .addPacks("QVNodeScene.0", {world});
        startId = start->id();
        // Without this reset the check could find the models built here instead of loaded ones.
        controller.reset();
        return package;
    }

    // The graph as the screen controller walks it.
    void expectTheLoadedGraph() const {
        const auto start = controller.getModel<QVNodeUIStart>(startId);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->getScreen()->getKey(), "Start");
        // static_cast checks nothing at run time, so the ports followed here must lead to nodes,
        // as makeGame connects them.
        const auto* menu = static_cast<const QVBaseNode*>(follow(*start, "Load"));
        ASSERT_NE(menu, nullptr);
        const auto menuScreen = menu->getScreen();
        EXPECT_EQ(menuScreen->getKey(), "Menu");
        ASSERT_EQ(menuScreen->objects().size(), 1u);
        // The port name comes from the loaded observer, so the next step fails if the name and the
        // port no longer match.
        const std::string port = menuScreen->objects()[0]->name();
        const auto* redirect = static_cast<const QVBaseNode*>(follow(*menu, port));
        ASSERT_NE(redirect, nullptr);
        const auto target = castModel<QVModelRedirect>(redirect->getScreen());
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->getType(), "kWorld");
        const auto world = controller.getModel<QVNodeScene>(static_cast<uint32_t>(std::stoul(target->getTarget())));
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(follow(*world, "UI"), menu);

        const auto scene = castModel<QVModelScreenScene>(world->getScreen());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getKey(), "Level 1");
        EXPECT_EQ(scene->getGameSpeedMax(), 10);
        ASSERT_EQ(scene->levelSections().size(), 1u);
        EXPECT_TRUE(scene->levelSections()[0]->isInitSection());
        const auto objects = scene->objects();
        // The jump and the rock, in the order in which the section got them; the movement, a child
        // of the scene itself, is not among them.
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[0]->typeId(), QVModelObjectScreenJump::staticTypeId());
        EXPECT_EQ(follow(*world, objects[0]->name()), menu);
        EXPECT_EQ(findSceneByKey("Level 1"), scene);
        // findOrCreateScreen must return the loaded screen; a newly made one would be a different
        // pointer.
        EXPECT_EQ(findOrCreateScreen("Menu"), menuScreen);
    }

    // startId stands before game because members are initialised in the order of declaration.
    // makeGame runs while game is initialised and sets startId; the other way round, the 0 would
    // overwrite it.
    uint32_t startId = 0;
    QVTestGamePackage game;
};

TEST_F(QVScreenGraphPackageTest, TheGraphLoadsWithItsPortsFromTheFolderAndThePackage) {
    expectLoadsFromFolderAndPackage(game, [this] { expectTheLoadedGraph(); });
}

} // namespace
