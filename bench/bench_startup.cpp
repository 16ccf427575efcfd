// Start-up of the player, headless, up to its first screen: the package
// opened, the delegate's launch, then one director tick per frame while the
// loader thread fills the store, until the menu shows. Against the same
// opening followed by the model controller's own load loop, in the same
// run. A game of about 20,000 models (the demo plus stored logic objects),
// and the demo alone as it ships. The frames pause 1 ms between them, as a main loop
// waits for its next frame, so the loader is not raced by a spinning loop.
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCUserDefault.h"
#include "DemoGame.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr int kExtraModels = 20000;
// Far above the demo's own ids.
constexpr uint32_t kFirstExtraId = 100000;
constexpr int kFrameLimit = 1000000;

// A game folder as the resource root, with its saves in a folder of its own.
class StartupGame {
public:
    StartupGame(const std::string& name, int extraModels)
        : mFolder(std::filesystem::temp_directory_path() / ("qv_bench_startup_" + name)) {
        std::filesystem::remove_all(mFolder);
        ::setenv("XDG_DATA_HOME", (mFolder / "saves").c_str(), 1);
        cocos2d::CCUserDefault::setGameName("Startup Bench");
        QVTestGamePackage game = makeDemoGame();
        addLogicObjects(game, extraModels);
        game.writeFolder(mFolder / "data");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(mFolder.string());
    }
    ~StartupGame() { std::filesystem::remove_all(mFolder); }

private:
    static void addLogicObjects(QVTestGamePackage& game, int count) {
        if (count == 0) {
            return;
        }
        QVModelController& controller = QVModelController::shared();
        controller.reset();
        controller.setIdCounter(kFirstExtraId);
        QVModel::List objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(QVModelObjectLogic::create());
        }
        game.addPacks("QVModelObjectLogic.0", objects);
        objects.clear();
        controller.reset();
    }

    std::filesystem::path mFolder;
};

template <typename Work> double seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int openGame() {
    QVModelController& controller = QVModelController::shared();
    controller.reset();
    controller.setArchiveMode(false);
    return controller.readFileArchive("data/data.pkg", "");
}

// The baseline: the same opening, then the controller's load loop alone, on
// a thread of its own as the loader runs it. The store is emptied first,
// untimed, as the player starts with an empty one.
double openAndLoad() {
    QVModelController& controller = QVModelController::shared();
    controller.reset();
    return seconds([&controller] {
        openGame();
        controller.reset();
        std::thread([&controller] {
            while (!controller.loadStepFromFiles()) {
            }
        }).join();
    });
}

bool menuShows() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    auto* screen = scene ? dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
    return screen && screen->screenModel()->getKey() == "Menu";
}

// One start of the player from an empty store: the seconds until the menu
// shows, or none when it never does. The teardown is not timed.
std::optional<double> startToFirstScreen() {
    QVModelController::shared().reset();
    QVPSettingsController::setProgressReady(false);
    QVPScreenController::shared().reset();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1136, 640);
    QVPAppDelegate delegate;
    int frames = 0;
    const double elapsed = seconds([&] {
        if (openGame() != QVModelController::kLoaded) {
            frames = kFrameLimit;
            return;
        }
        delegate.applicationDidFinishLaunching();
        for (; frames < kFrameLimit && !(delegate.isLoadingFinished() && menuShows()); ++frames) {
            cocos2d::CCDirector::sharedDirector()->tick(1.0f / 60);
            cocos2d::CCPoolManager::sharedPoolManager()->pop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    delegate.applicationMainLoopEnded();
    cocos2d::CCDirector::sharedDirector()->purgeDirector();
    delegate.applicationDirectorPurged();
    if (frames == kFrameLimit || delegate.exitCode() != 0) {
        return std::nullopt;
    }
    return elapsed;
}

void runStartup(benchmark::State& state, const StartupGame&) {
    double rawSeconds = 1e9;
    for (int run = 0; run < 5; ++run) {
        rawSeconds = std::min(rawSeconds, openAndLoad());
    }
    double startupSeconds = 0;
    for (auto _ : state) {
        const std::optional<double> elapsed = startToFirstScreen();
        if (!elapsed) {
            state.SkipWithError("the menu did not show");
            break;
        }
        state.SetIterationTime(*elapsed);
        startupSeconds += *elapsed;
    }
    state.counters["times_raw_load"] = startupSeconds / state.iterations() / rawSeconds;
    QVModelController::shared().reset();
}

void BM_StartupToFirstScreen(benchmark::State& state) {
    static const StartupGame game("large", kExtraModels);
    runStartup(state, game);
}
BENCHMARK(BM_StartupToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DemoStartupToFirstScreen(benchmark::State& state) {
    static const StartupGame game("demo", 0);
    runStartup(state, game);
}
BENCHMARK(BM_DemoStartupToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
