/*
 * Visits a scene holding one loading bar and checks the polygons that reach a recording renderer.
 * The fixture replaces two globals for the length of a test: the progress reader, which returns
 * gProgress, and the primitive renderer, which appends to a list. A test sets gProgress, visits
 * the scene and reads the list. Placement is checked on the node itself, after an update and after
 * a direct draw.
 */
#include "player/screens/QVPObjectLoadingBar.h"

#include "CCDrawingPrimitives.h"
#include "CCScene.h"
#include "DisplayFixture.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "player/QVPModelHolding.h"
#include "player/screens/QVPLoadingProgress.h"

#include <vector>

namespace {

struct Drawn {
    std::vector<cocos2d::CCPoint> vertices;
    cocos2d::ccColor4F colour;
    bool filled;
};

class RecordingRenderer : public cocos2d::CCPrimitiveRenderer {
public:
    void drawPolygon(const std::vector<cocos2d::CCPoint>& vertices, const cocos2d::ccColor4F& colour,
                     bool filled) override {
        drawn.push_back({vertices, colour, filled});
    }
    std::vector<Drawn> drawn;
};

int gProgress = 0;

class QVPObjectLoadingBarTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // Reads gProgress at the time of the call, so a test can change the progress between
        // visits without installing the reader again.
        setLoadingProgressReader([] { return gProgress; });
        cocos2d::ccDrawSetRenderer(&renderer);
    }
    void TearDown() override {
        // The renderer is a member of this fixture, so the global pointer to it must go before the
        // fixture does.
        cocos2d::ccDrawSetRenderer(nullptr);
        setLoadingProgressReader(nullptr);
        DisplayFixture::TearDown();
    }

    RecordingRenderer renderer;
};

std::vector<cocos2d::CCPoint> rectangle(float left, float bottom, float right, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

TEST_F(QVPObjectLoadingBarTest, DrawsAFourHundredByFourOutlineCentredOnItsPlaceFilledByTheClampedProgress) {
    const auto model = QVModelObjectLoadingBar::create();
    model->setPosition(cocos2d::CCPoint(300, 200));
    // This scale would make the bar 1200 by 2 if it applied. The expected outline stays 400 by 4
    // around (300, 200), so x runs from 100 to 500 and y from 198 to 202.
    model->setScale(cocos2d::CCPoint(3, 0.5f));
    QVPObjectLoadingBar* bar = QVPObjectLoadingBar::create(model);
    scene->addChild(bar);
    // The fill is 4 wide per point of progress: 50 gives 200, so the right edge lies at 300.
    // Values outside 0 to 100 give the same fill as the nearer end.
    const struct {
        int progress;
        float fill;
    } cases[] = {{0, 0}, {50, 200}, {100, 400}, {150, 400}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        gProgress = c.progress;
        // The renderer appends, so polygons of the previous case would break the count of two.
        renderer.drawn.clear();
        scene->visit();

        ASSERT_EQ(renderer.drawn.size(), 2u);
        const cocos2d::ccColor4F grey = cocos2d::ccc4f(0.75f, 0.75f, 0.75f, 0.75f);
        EXPECT_EQ(renderer.drawn[0].vertices, rectangle(100, 198, 500, 202));
        EXPECT_FALSE(renderer.drawn[0].filled);
        EXPECT_EQ(renderer.drawn[0].colour, grey);
        EXPECT_EQ(renderer.drawn[1].vertices, rectangle(100, 198, 100 + c.fill, 202));
        EXPECT_TRUE(renderer.drawn[1].filled);
        EXPECT_EQ(renderer.drawn[1].colour, grey);
    }
}

TEST_F(QVPObjectLoadingBarTest, TakesItsPlacementFromTheModelAndAppliesItAgainWhenDrawn) {
    const auto model = QVModelObjectLoadingBar::create();
    model->setPosition(cocos2d::CCPoint(300, 200));
    animate(model->attribute<QVAttributeFloat>("Rotation"), 1, 90);
    QVPObjectLoadingBar* bar = QVPObjectLoadingBar::create(model);
    scene->addChild(bar);
    EXPECT_EQ(bar->getPosition(), cocos2d::CCPoint(300, 200));
    EXPECT_EQ(bar->getContentSize(), model->getSize(0));
    auto* holder = dynamic_cast<QVPModelHolding*>(bar->getUserObject());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getHeldModel(), model);

    bar->setTransitionState(1);
    bar->update(2);
    EXPECT_FLOAT_EQ(bar->getRotation(), 90);
    // Back at time zero the rotation must be 0 again. The position is spoiled too, so draw alone
    // has to restore both from the model.
    bar->resetTimer();
    bar->setPosition(cocos2d::CCPointZero);
    bar->draw();
    EXPECT_FLOAT_EQ(bar->getRotation(), 0);
    EXPECT_EQ(bar->getPosition(), cocos2d::CCPoint(300, 200));
}

TEST_F(QVPObjectLoadingBarTest, AHiddenBarDrawsNothing) {
    QVPObjectLoadingBar* bar = QVPObjectLoadingBar::create(QVModelObjectLoadingBar::create());
    scene->addChild(bar);
    bar->setVisible(false);
    scene->visit();
    EXPECT_TRUE(renderer.drawn.empty());
}

} // namespace
