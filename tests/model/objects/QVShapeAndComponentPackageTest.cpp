/*
 * Saves a small game with one model of each listed class and checks that the models come back the
 * same, first from loose files and then from an encrypted package. makeModels() pairs each model
 * with the text expected of it and a function that produces that text from a loaded model. The
 * fixture puts the models and the shared general settings into packs, and the test compares the
 * two lists of lines after each load. It also compares the ids of the stored shapes, because
 * components can make polygons of their own that must not be stored beside the game's. A new class
 * needs an entry in makeModels() and no change to the test body.
 */
#include "model/game/QVModelCircle.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelPolygon.h"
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
#include "packagewriter/QVTestScrambler.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <sstream>

using cocos2d::CCPoint;
using ::testing::IsEmpty;

namespace {

// Given both to the game package and to the general settings inside it, so that the two agree.
const char kUserId[] = "4711";
const char kPassword[] = "shapes";

// A stream prints a whole float without decimals, so the point (5,6) gives "(5,6)"; std::to_string
// would give "5.000000" for the first number.
std::string text(const CCPoint& point) {
    std::ostringstream out;
    out << "(" << point.x << "," << point.y << ")";
    return out.str();
}

// The class and point count of a linked shape, or "none".
std::string shapeText(const std::shared_ptr<QVModelPolygon>& shape) {
    return shape ? shape->className() + " " + std::to_string(shape->pointCount()) : std::string("none");
}

// One model of each shape and component class, each with a value away from
// its default, and the line that describes it once loaded.
struct GameModel {
    // The original model. Its id is what the loaded one is looked up by.
    QVModel::Pointer model;
    std::string expected;
    // Takes the base pointer, so that entries for different classes fit into one vector.
    std::function<std::string(const QVModel::Pointer&)> describe;
};

// Wraps a describe function for one class into one that takes the base pointer. The cast is
// checked before the model is used, so a model that comes back as null or as another class gives
// "missing" and shows up as a differing line, not as a crash.
template <class T>
GameModel gameModel(const std::shared_ptr<T>& model, std::string expected,
                    std::function<std::string(const T&)> describe) {
    // The function is captured by value because the entry outlives this call.
    return {model, std::move(expected), [describe](const QVModel::Pointer& loaded) {
                const auto typed = castModel<T>(loaded);
                return typed ? loaded->className() + " " + describe(*typed) : std::string("missing");
            }};
}

std::vector<GameModel> makeModels() {
    const auto polygon = QVModelPolygon::create();
    // The expected corners show that the point is subtracted: x runs from -20 - 5 = -25 to 20 - 5
    // = 15, and y from -10 to 10.
    polygon->makeBox(cocos2d::CCSize(40, 20), CCPoint(5, 0), true);
    const auto circle = QVModelCircle::create();
    // The expected radius for this box is 10, which is neither half its width, 20, nor half its
    // height, 5.
    circle->makeBox(cocos2d::CCSize(40, 10), CCPoint(0, 0), true);
    const auto health = QVModelComponentHealth::create();
    // getHealth() gives a whole number, so 3.5 is expected as 3. A result of 4 would mean rounding
    // instead of cutting off.
    health->attribute<QVAttributeFloat>("Health")->setValue(3.5f, true);
    const auto damage = QVModelComponentDamage::create();
    damage->setDamage(5);
    const auto score = QVModelComponentScore::create();
    // Of the three reset flags just the middle one is set, so the line reads 010 and a mix-up
    // between the flags would show.
    score->attribute<QVAttributeBool>("Reset Points")->setValue(true, true);
    const auto thresholds = QVModelComponentDeletionThreshold::create();
    // The back threshold is left alone; the 300 in the expected line is its default, next to the
    // 600 set here.
    thresholds->attribute<QVAttributeFloat>("Sides Deletion Threshold")->setValue(600, true);
    const auto forced = QVModelComponentForcedMovement::create();
    // Sets the minimum alone, so the expected "4 10" checks a stored value and an untouched
    // maximum together.
    forced->attribute<QVAttributeFloat>("Froce Min")->setValue(4, true);
    const auto gameplay = QVModelComponentCharacterGameplaySettings::create();
    gameplay->attribute<QVAttributePoint>("Max Speed")->setValue(CCPoint(5, 6), true);
    const auto icon = QVModelComponentCharacterIcon::create();
    icon->setName("Hero Icons");
    const auto spawner = QVModelComponentSpawner::create();
    spawner->setSpawnAction("kJumpingSpawning");
    const auto wakeup = QVModelComponentWakeup::create();
    wakeup->attribute<QVAttributeStringList>("Sleep")->setValue("kDistanceBasedSleep", true);
    // The move and the jump link the game's shapes in place of their own polygons.
    const auto move = QVModelComponentMove::create();
    // This is the polygon that is also first in the returned list, and the slide below links it
    // too. After loading, both must report a polygon with 4 points.
    move->attribute<QVAttributeShape>("Collision Shape")->setValue(polygon, true);
    move->attribute<QVAttributeStringList>("Event")->setValue("kButton-Fire-0", true);
    // The asset is set as text, but the getter returns a number, so the digits have to survive the
    // conversion to 42.
    move->attribute<QVAttributeStringList>("Affected asset")->setValue("42", true);
    // Marks the velocity as present without giving it a value. The line then ends in 10: a linear
    // velocity on x, and no angular velocity.
    move->attribute<QVAttributePoint>("Linear Velocity")->setEmpty(false, true);
    const auto jump = QVModelComponentIsoJump::create();
    jump->attribute<QVAttributeShape>("Collision Shape")->setValue(circle, true);
    // The jump velocity is not set, so the (0,50) in the expected line is the default.
    jump->attribute<QVAttributeFloat>("Jump Count")->setValue(2, true);
    const auto motor = QVModelComponentMotor::create();
    motor->attribute<QVAttributeStringList>("Affected asset")->setValue("17", true);
    motor->attribute<QVAttributePoint>("Linear Multiplier")->setValue(CCPoint(2, 3), true);
    const auto slide = QVModelComponentSlide::create();
    slide->attribute<QVAttributeShape>("Collision Shape")->setValue(polygon, true);
    slide->attribute<QVAttributeStringList>("Event")->setValue("kEventButton", true);
    const auto mapper = QVModelComponentRotationMapper::create();
    mapper->setName("Wheel");

    // The polygon and the circle must stay first and in this order, because gameShapeIds() takes
    // them by index. Each line begins with the class name, which gameModel() puts in front of what
    // the function returns.
    return {
        gameModel<QVModelPolygon>(polygon, "QVModelPolygon 4 (-25,-10) (15,10)",
                                  [](const QVModelPolygon& m) {
                                      // Points 0 and 2 are opposite corners, so together they fix
                                      // place and size: 15 + 25 = 40 wide and 10 + 10 = 20 high.
                                      return std::to_string(m.pointCount()) + " " + text(m.pointAt(0)) + " " +
                                             text(m.pointAt(2));
                                  }),
        gameModel<QVModelCircle>(circle, "QVModelCircle 10",
                                 [](const QVModelCircle& m) { return std::to_string(int(m.radius())); }),
        gameModel<QVModelComponentHealth>(health, "QVModelComponentHealth Health 3",
                                          [](const QVModelComponentHealth& m) {
                                              return m.name() + " " + std::to_string(m.getHealth());
                                          }),
        gameModel<QVModelComponentDamage>(damage, "QVModelComponentDamage 5", [](const QVModelComponentDamage& m) {
            return std::to_string(m.getDamage());
        }),
        gameModel<QVModelComponentScore>(score, "QVModelComponentScore 010", [](const QVModelComponentScore& m) {
            // std::to_string turns a bool into 0 or 1, which gives one digit per flag.
            return std::to_string(m.isResetCoins()) + std::to_string(m.isResetPoints()) +
                   std::to_string(m.isResetDistance());
        }),
        gameModel<QVModelComponentDeletionThreshold>(
            thresholds, "QVModelComponentDeletionThreshold 300 600",
            [](const QVModelComponentDeletionThreshold& m) {
                return std::to_string(int(m.getBackDeletionThreshold())) + " " +
                       std::to_string(int(m.getSidesDeletionThreshold()));
            }),
        gameModel<QVModelComponentForcedMovement>(forced, "QVModelComponentForcedMovement 4 10",
                                                  [](const QVModelComponentForcedMovement& m) {
                                                      return std::to_string(int(m.getForceMin())) + " " +
                                                             std::to_string(int(m.getForceMax()));
                                                  }),
        gameModel<QVModelComponentCharacterGameplaySettings>(
            gameplay, "QVModelComponentCharacterGameplaySettings (5,6) 1",
            [](const QVModelComponentCharacterGameplaySettings& m) {
                return text(m.getMaxSpeed()) + " " + std::to_string(m.isForcedMovement());
            }),
        gameModel<QVModelComponentCharacterIcon>(icon, "QVModelComponentCharacterIcon Hero Icons",
                                                 [](const QVModelComponentCharacterIcon& m) { return m.name(); }),
        gameModel<QVModelComponentSpawner>(spawner, "QVModelComponentSpawner kJumpingSpawning 1",
                                           [](const QVModelComponentSpawner& m) {
                                               // The spawn rate is cast to int, so that it prints
                                               // as 1 and not with six decimals.
                                               return m.getSpawnAction() + " " + std::to_string(int(m.getSpawnRate()));
                                           }),
        gameModel<QVModelComponentWakeup>(wakeup, "QVModelComponentWakeup kDistanceBasedSleep",
                                          [](const QVModelComponentWakeup& m) { return m.getSleep(); }),
        gameModel<QVModelComponentMove>(move, "QVModelComponentMove QVModelPolygon 4 kButton-Fire-0 42 10",
                                        [](const QVModelComponentMove& m) {
                                            return shapeText(m.getCollisionShape()) + " " + m.getEvent() + " " +
                                                   std::to_string(m.getAffectedAsset()) + " " +
                                                   std::to_string(m.hasLinearVelocityX()) +
                                                   std::to_string(m.hasAngularVelocity());
                                        }),
        gameModel<QVModelComponentIsoJump>(jump, "QVModelComponentIsoJump QVModelCircle 2 2 (0,50)",
                                           [](const QVModelComponentIsoJump& m) {
                                               return shapeText(m.getCollisionShape()) + " " +
                                                      std::to_string(int(m.getJumpCount())) + " " +
                                                      text(m.getJumpVelocity());
                                           }),
        gameModel<QVModelComponentMotor>(motor, "QVModelComponentMotor 17 (2,3)", [](const QVModelComponentMotor& m) {
            return std::to_string(m.getAffectedAsset()) + " " + text(m.getLinearMultiplier());
        }),
        gameModel<QVModelComponentSlide>(slide, "QVModelComponentSlide QVModelPolygon 4 kEventButton",
                                         [](const QVModelComponentSlide& m) {
                                             return shapeText(m.getCollisionShape()) + " " + m.getEvent();
                                         }),
        gameModel<QVModelComponentRotationMapper>(
            mapper, "QVModelComponentRotationMapper Wheel",
            [](const QVModelComponentRotationMapper& m) { return m.name(); }),
    };
}

// Builds the models and their packs before the test body runs, and offers the lists that the test
// compares after a load.
class QVShapeAndComponentPackageTest : public PackageTest {
protected:
    QVShapeAndComponentPackageTest() : models(makeModels()), game(kUserId) {
        // makeModels() has already run in the initializer list, so the next id read below lies
        // above the ids of the models to be stored.
        QVModelGeneralSettings::shared()->attribute<QVAttributeString>("User ID")->setValue(kUserId, true);
        // Models that the player makes while loading take ids above the game's.
        QVModelGeneralSettings::shared()->attribute<QVAttributeUInt>("Last ID")->setValue(controller.nextModelId(),
                                                                                         true);
        game.addPacks("QVModelGeneralSettings.0", {QVModelGeneralSettings::shared()});
        // Each model gets a pack named after its class. The names stay distinct because no class
        // occurs twice in the list; a second model of a class would need another number or a place
        // in the same pack.
        for (const GameModel& entry : models) {
            game.addPacks(entry.model->className() + ".0", {entry.model});
        }
    }

    // Looks the models up by the ids of the originals, so a model that loads under another id
    // fails like one that did not load. The order is that of the list, which lets the result be
    // compared with expected() line by line.
    std::vector<std::string> loaded() const {
        std::vector<std::string> lines;
        for (const GameModel& entry : models) {
            lines.push_back(entry.describe(controller.getModel(entry.model->id())));
        }
        return lines;
    }

    std::vector<std::string> expected() const {
        std::vector<std::string> lines;
        for (const GameModel& entry : models) {
            lines.push_back(entry.expected);
        }
        return lines;
    }

    // The stored shapes: the game's polygon and circle, and no polygon that a
    // component made for itself.
    std::vector<uint32_t> storedShapeIds() const {
        // Polygons are gathered before circles, to match the order of gameShapeIds(). An extra
        // polygon makes the list longer, and the comparison fails.
        std::vector<uint32_t> ids;
        for (const QVModel::Pointer& shape : controller.getModelsOfType(QVModelPolygon::staticTypeId())) {
            ids.push_back(shape->id());
        }
        for (const QVModel::Pointer& shape : controller.getModelsOfType(QVModelCircle::staticTypeId())) {
            ids.push_back(shape->id());
        }
        return ids;
    }
    std::vector<uint32_t> gameShapeIds() const { return {models[0].model->id(), models[1].model->id()}; }

    // Holds the originals for the whole test, since their ids are read again after both loads.
    std::vector<GameModel> models;
    QVTestGamePackage game;
};

// Runs the same checks on both ways of storing the game, so a difference between them points to
// the reader and not to the models.
TEST_F(QVShapeAndComponentPackageTest, EachClassLoadsFromTheFolderAndFromThePackage) {
    writeLoose(game);
    ASSERT_EQ(open(), QVModelController::kLoaded) << controller.getLastError();
    // A count that reaches the limit fails the test, so loading has to end within that many steps.
    EXPECT_LT(loadAll(), kStepLimit);
    EXPECT_THAT(controller.getLastError(), IsEmpty());
    EXPECT_EQ(loaded(), expected());
    EXPECT_EQ(storedShapeIds(), gameShapeIds());
    // Without the loose files, the second load can take its models from nowhere but the package.
    std::filesystem::remove_all(folder.path() / "data");

    QVTestZipBuilder zip;
    zip.encryption(QVTestZipBuilder::Encryption::Aes256, kPassword);
    writeArchive(zipOf(game, zip));
    // The archive is encrypted with the plain password, while open() and loadAll() take the text
    // that packagePasswordText() makes from it. Passing the plain one to them would mix up the two
    // forms.
    const std::string passwordText = packagePasswordText(kPassword);
    ASSERT_EQ(open(passwordText), QVModelController::kLoaded) << controller.getLastError();
    EXPECT_LT(loadAll(passwordText), kStepLimit);
    EXPECT_THAT(controller.getLastError(), IsEmpty());
    EXPECT_EQ(loaded(), expected());
    EXPECT_EQ(storedShapeIds(), gameShapeIds());
    controller.closeArchive();
}

}  // namespace
