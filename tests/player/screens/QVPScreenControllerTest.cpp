/*
 * Pins down which section the controller names as the next one. The helpers make a section, put it
 * under a world if one is given and append it to the store, so the order of the calls is the store
 * order that the lookup is tested against.
 */
#include "player/screens/QVPScreenController.h"

#include "support/model/ModelTest.h"
#include "support/model/StandIn.h"

class QVModelLevelSection;
class QVModelScreenScene;

namespace {

using Section = StandIn<QVModelLevelSection>;
using World = StandIn<QVModelScreenScene>;

class QVPScreenControllerTest : public ModelTest {
protected:
    std::shared_ptr<Section> sectionOf(const std::shared_ptr<World>& world) {
        const auto section = Section::create();
        if (world) {
            world->addChild(section);
        }
        controller.addModel(section, QVModelController::kAppend);
        return section;
    }

    int next(const QVModel::Pointer& section) {
        return QVPScreenController::shared().getNextSectionId(static_cast<int>(section->id()));
    }
};

TEST_F(QVPScreenControllerTest, TheNextSectionIsTheNextOfTheSameWorldInStoreOrder) {
    const auto first = World::create();
    const auto second = World::create();
    const auto a = sectionOf(first);
    const auto b = sectionOf(second);
    const auto c = sectionOf(first);
    const auto loose = sectionOf(nullptr);
    EXPECT_EQ(next(a), static_cast<int>(c->id()));
    // In the store c comes right after b, but it belongs to the other world, so b has no next
    // section and the answer is 0.
    EXPECT_EQ(next(b), 0);
    EXPECT_EQ(next(c), 0);
    EXPECT_EQ(next(loose), 0);
    EXPECT_EQ(QVPScreenController::shared().getNextSectionId(0), 0);
    EXPECT_EQ(QVPScreenController::shared().getDestinationSectionId(), 0);
}

}  // namespace
