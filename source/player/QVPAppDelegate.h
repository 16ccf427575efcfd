#pragma once

#include "CCApplication.h"
#include "CCEGLView.h"
#include "CCGeometry.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QVModelGeneralSettings;

// The application delegate: shows the start screen, loads the game package on
// a loader thread while the main loop runs, then finishes loading on the main
// thread and opens the first screen.
class QVPAppDelegate : public cocos2d::CCApplication {
public:
    // One load step, told whether the main loop wants the loader to stop:
    // true once the load has ended.
    using LoadStep = std::function<bool(const std::atomic<bool>& stopping)>;
    // Starts a thread on the body; raises std::system_error when it cannot.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    QVPAppDelegate();
    ~QVPAppDelegate() override;

    // The delegate of the running program; null when there is none.
    static QVPAppDelegate* shared();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Stops and joins the loader and saves once when the progress is loaded.
    void applicationMainLoopEnded() override;
    // Drops the settings and empties the store.
    void applicationDirectorPurged() override;

    // Called every frame by the start screen; finishes a completed load once.
    void finishLoading();
    // Whether the load has finished on the main thread; until then only the
    // preloaded models may be used.
    bool isLoadingFinished() const { return mLoadingFinished; }
    // The process's exit status once the main loop has ended: 1 after a
    // failed load, else 0.
    int exitCode() const { return mExitCode; }

    // The package password text, handed to every archive load step.
    void setArchivePassword(const std::string& password);
    // False once loading has ended: the password is wiped then.
    bool hasArchivePassword() const { return !mArchivePassword.empty(); }
    // The general settings taken before loading: the only settings the main
    // thread reads until loading has finished.
    void setGeneralSettings(std::shared_ptr<QVModelGeneralSettings> settings);
    const std::shared_ptr<QVModelGeneralSettings>& generalSettings() const { return mGeneralSettings; }

    // The store's next step in its mode, with the package password.
    bool loadStep();
    // The policy that "Screen Adjustment" and the orientation choose for a
    // window of that size.
    static cocos2d::ResolutionPolicy resolutionPolicy(int screenAdjustment, int orientation,
                                                      const cocos2d::CCSize& window);
    // Replace the loader's step and the way its thread starts (tests hold
    // the loader at a step, or refuse the thread).
    void setLoadStep(LoadStep step) { mLoadStep = std::move(step); }
    void setThreadStarter(ThreadStarter starter) { mThreadStarter = std::move(starter); }

private:
    void setupScreen();
    void startLoader();
    void loaderThread();
    void stopLoader();
    void clearArchivePassword();
    void failLoading();
    void prepareLoadedModels() const;
    void announcePurchases() const;
    void openFirstScreen();
    bool openDestination();
    void openStartNodeLoad();

    std::string mArchivePassword;
    std::atomic<bool> mDataLoaded{false};
    std::atomic<bool> mStopLoading{false};
    // Written by the loader before it sets mDataLoaded; read after the join.
    bool mLoadFailed = false;
    std::thread mLoader;
    LoadStep mLoadStep;
    ThreadStarter mThreadStarter;
    std::shared_ptr<QVModelGeneralSettings> mGeneralSettings;
    bool mLoadingFinished = false;
    int mExitCode = 0;
};
