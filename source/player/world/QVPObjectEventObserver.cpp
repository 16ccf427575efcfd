/*
 * Tests one game condition per update, chosen by the event type string of the model, and asks the
 * interface screen to switch when that condition holds. update finds the screen and hands it to
 * examine, which picks a test by type and falls back to the score table for the remaining names.
 * Tests that can leave the screen end in fireIf, which builds the switch arguments with link; a
 * due review calls the service and stays on the screen. mArmed limits the play-count and
 * last-scene tests to one run, while the other tests are evaluated at each call.
 */
#include "player/world/QVPObjectEventObserver.h"

#include "DebugLog.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectEventObserver.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVServices.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPScreenScene.h"

#include <cmath>

namespace {

const char* const kGameOverLine = "[QVPObjectEventObserver] Got Game OVER in observer";
const char* const kLastSceneLine = "[QVPObjectEventObserver] Got \"Last Scene\" event in observer";
constexpr float kMillisecondsPerSecond = 1000.0f;

enum class Scope { kWorld, kGlobal };
enum class Field { kSession, kTotal, kBest };
enum class Score { kDistance, kPoints, kCoins };

// A score limit: whose record, which of its values and which score.
struct ScoreEvent {
    const char* type;
    Scope scope;
    Field field;
    Score score;
};

// One row for each mix of scope, field and score, 2 x 3 x 3 = 18. The row decides the scope, not
// the look of the name: kScoreSessionDistance reads the current world, but kScoreSessionCoins
// reads the global record.
const ScoreEvent kScoreEvents[] = {
    {"kScoreSessionDistance", Scope::kWorld, Field::kSession, Score::kDistance},
    {"kScoreSessionPoints", Scope::kWorld, Field::kSession, Score::kPoints},
    {"kScoreWorldSessionCoins", Scope::kWorld, Field::kSession, Score::kCoins},
    {"kScoreTotalDistance", Scope::kWorld, Field::kTotal, Score::kDistance},
    {"kScoreTotalPoints", Scope::kWorld, Field::kTotal, Score::kPoints},
    {"kScoreWorldTotalCoins", Scope::kWorld, Field::kTotal, Score::kCoins},
    {"kScoreBestDistance", Scope::kWorld, Field::kBest, Score::kDistance},
    {"kScoreBestPoints", Scope::kWorld, Field::kBest, Score::kPoints},
    {"kScoreWorldBestCoins", Scope::kWorld, Field::kBest, Score::kCoins},
    {"kScoreGlobalSessionDistance", Scope::kGlobal, Field::kSession, Score::kDistance},
    {"kScoreGlobalSessionPoints", Scope::kGlobal, Field::kSession, Score::kPoints},
    {"kScoreSessionCoins", Scope::kGlobal, Field::kSession, Score::kCoins},
    {"kScoreGlobalTotalDistance", Scope::kGlobal, Field::kTotal, Score::kDistance},
    {"kScoreGlobalTotalPoints", Scope::kGlobal, Field::kTotal, Score::kPoints},
    {"kScoreTotalCoins", Scope::kGlobal, Field::kTotal, Score::kCoins},
    {"kScoreGlobalBestDistance", Scope::kGlobal, Field::kBest, Score::kDistance},
    {"kScoreGlobalBestPoints", Scope::kGlobal, Field::kBest, Score::kPoints},
    {"kScoreBestCoins", Scope::kGlobal, Field::kBest, Score::kCoins},
};

// Matches the whole name, case included. The result points into the static table, so it stays
// valid; null tells examineScore that the type is no score event.
const ScoreEvent* findScoreEvent(const std::string& type) {
    for (const ScoreEvent& event : kScoreEvents) {
        if (type == event.type) return &event;
    }
    return nullptr;
}

// Brings each record type to float so that one comparison with the limit serves all scores. Whole
// numbers above 16,777,216 may be rounded on the way.
template <typename T>
float valueOf(const QVPScoreRecord<T>& record, Field field) {
    switch (field) {
    case Field::kSession: return float(record.current);
    case Field::kTotal: return float(record.total);
    case Field::kBest: break;
    }
    return float(record.best);
}

// Scope picks the record set, score picks the record in it, and the template above picks the
// value. The last case of each switch breaks out to the final return, so every path returns a
// value.
float valueOf(const ScoreEvent& event) {
    const QVPWorldScores& scores = event.scope == Scope::kWorld ? QVPScoreStore::getCurrentWorldScores()
                                                                 : QVPScoreStore::getWorldScores("");
    switch (event.score) {
    case Score::kDistance: return valueOf(scores.distance, event.field);
    case Score::kPoints: return valueOf(scores.points, event.field);
    case Score::kCoins: break;
    }
    return valueOf(scores.coins, event.field);
}

// The arrays are indexed by the numeric values of the enums, so their order must follow the
// enumerators. For kScoreBestCoins the indexes are 1, 2 and 2, which logs "global best coins
// limit".
void logLimit(const ScoreEvent& event) {
    static const char* const kScopes[] = {"world", "global"};
    static const char* const kFields[] = {"session", "total", "best"};
    static const char* const kScores[] = {"distance", "points", "coins"};
    debugLog("[QVPObjectEventObserver] an event observer got %s %s %s limit", kScopes[int(event.scope)],
             kFields[int(event.field)], kScores[int(event.score)]);
}

// Without a world screen, or when that screen gives no world scene, the game counts as not over.
bool isWorldGameOver() {
    QVPScreen* screen = QVPScreenController::shared().getWorldScreen();
    QVPScreenScene* world = screen ? screen->asWorldScene() : nullptr;
    return world && world->isGameOver();
}

// Until loading has finished only the preloaded models may be read.
bool isLoading() {
    const QVPAppDelegate* delegate = QVPAppDelegate::shared();
    return delegate && !delegate->isLoadingFinished();
}

// A function name other than these two adds no request flags.
int startMode(const std::string& function) {
    if (function == "kStartKeepScores") return QVPScreenUi::kRequestsKeepScores;
    if (function == "kStartCheckpointButton") return QVPScreenUi::kRequestsNewRun;
    return 0;
}

}  // namespace

QVPObjectEventObserver* QVPObjectEventObserver::create(std::shared_ptr<QVModelObjectEventObserver> model) {
    auto* observer = new QVPObjectEventObserver();
    // Until autorelease is called the observer belongs to this function alone, so a failed init
    // has to delete it here.
    if (!observer->init()) {
        delete observer;
        return nullptr;
    }
    observer->setModel(std::move(model));
    observer->autorelease();
    return observer;
}

void QVPObjectEventObserver::setModel(std::shared_ptr<QVModelObjectEventObserver> model) {
    mModel = std::move(model);
    // The model holds milliseconds and dt comes in seconds: a time of 2500 starts the countdown at
    // 2.5. Setting a model again restarts the countdown but leaves mArmed as it is.
    mRemainingTime = mModel ? float(mModel->getTime()) / kMillisecondsPerSecond : 0;
}

void QVPObjectEventObserver::update(float dt) {
    // Without an interface screen dt is dropped, so a timeout stands still for that time.
    if (QVPScreenUi* screen = QVPScreenController::shared().getUiScreen()) examine(*screen, dt);
}

QVPObjectEventObserver::Outcome QVPObjectEventObserver::examine(QVPScreenUi& screen, float dt) {
    // The helpers below use mModel without a check of their own, so this test has to come first.
    if (!mModel) return kNothing;
    const std::string& type = mModel->getEventType();
    if (type == "kGameOver") return fireIf(isWorldGameOver(), kGameOverLine, screen);
    if (type == "kSecondPlay") return examinePlays(screen, false);
    if (type == "kRequestReview") return examinePlays(screen, true);
    if (type == "kLastScene") return examineLastScene(screen);
    if (type == "kTimeout") return examineTimeout(screen, dt);
    return examineScore(screen, type);
}

// Needs a model. A kGameOver model that pauses the current world gives pause mode 0 and score mode
// 0; any other event on a model that does not pause gives 1 and 1.
QVPObjectEventObserver::Link QVPObjectEventObserver::link() const {
    const bool gameOver = mModel->getEventType() == "kGameOver";
    return {mModel->name(), startMode(mModel->getFunction()), mModel->isPauseCurrentWorld() ? 0 : 1, gameOver ? 0 : 1};
}

// Sole source of kFired. A null logLine only means that there is nothing to log here, as with
// scores, where logLimit has already written the line.
QVPObjectEventObserver::Outcome QVPObjectEventObserver::fireIf(bool holds, const char* logLine, QVPScreenUi& screen) {
    if (!holds) return kNothing;
    if (logLine) debugLog("%s", logLine);
    const Link arguments = link();
    screen.switchScreenAfterTransition(arguments.port, 0, arguments.requestFlags, arguments.pauseMode,
                                       arguments.scoreMode);
    return kFired;
}

QVPObjectEventObserver::Outcome QVPObjectEventObserver::examinePlays(QVPScreenUi& screen, bool review) {
    const auto& screenModel = screen.screenModel();
    // A screen without a model leaves mArmed set, so the test is tried again at the next update
    // instead of being lost.
    if (!mArmed || !screenModel) return kNothing;
    mArmed = false;
    QVPSettingsController* settings = QVPSettingsController::shared();
    const std::string& key = screenModel->getKey();
    // The count is read before it is raised, so it holds the earlier plays only. With a limit of
    // 3, counts 0, 1 and 2 do not fire and the fourth play, with count 3, does. The count goes up
    // whether or not anything fires.
    const int count = settings->getScreenPlayedCount(key);
    settings->incrementScreenPlayedCount(key);
    if (!review) return fireIf(float(count) >= mModel->getPlaysBeforeRedirect(), nullptr, screen);
    if (!isReviewDue(count)) return kNothing;
    QVServices::shared().requestReview();
    return kReviewRequested;
}

// A period whose integer part is below 1, or not a number, is never due.
bool QVPObjectEventObserver::isReviewDue(int playCount) const {
    const double plays = mModel->getPlaysBeforeRedirect();
    const double period = std::trunc(plays);
    // Written as a negation so that a NaN period is turned away too; it also keeps fmod from
    // dividing by zero.
    if (!(period >= 1)) return false;
    // With 3 plays the review is due at counts 2, 5, 8 and so on, which are the third, sixth and
    // ninth plays. A value of 2.5 is never due, because the remainder is whole and cannot equal
    // 1.5.
    return std::fmod(double(playCount), period) == plays - 1;
}

QVPObjectEventObserver::Outcome QVPObjectEventObserver::examineLastScene(QVPScreenUi& screen) {
    // The next section is looked up in the model store, which the loader fills.
    if (!mArmed || isLoading()) return kNothing;
    // Disarmed only after loading has finished, so the wait does not use up the single
    // examination.
    mArmed = false;
    const QVPScreenController& screens = QVPScreenController::shared();
    const int destination = screens.getDestinationSectionId();
    // Section id 0 stands for none. A destination of 0 does not fire and skips the lookup;
    // otherwise the scene is the last one when no section follows it.
    return fireIf(destination != 0 && screens.getNextSectionId(destination) == 0, kLastSceneLine, screen);
}

QVPObjectEventObserver::Outcome QVPObjectEventObserver::examineTimeout(QVPScreenUi& screen, float dt) {
    // Counts down by frame time: from 2.5 with steps of 0.5 the condition first holds at the fifth
    // call.
    mRemainingTime -= dt;
    return fireIf(mRemainingTime <= 0, nullptr, screen);
}

QVPObjectEventObserver::Outcome QVPObjectEventObserver::examineScore(QVPScreenUi& screen, const std::string& type) {
    const ScoreEvent* event = findScoreEvent(type);
    // Reaching the limit exactly is enough, so 500 points meet a limit of 500. The negated
    // comparison makes a NaN limit give kNothing.
    if (!event || !(valueOf(*event) >= mModel->getLimitNumber())) return kNothing;
    logLimit(*event);
    return fireIf(true, nullptr, screen);
}
