#pragma once

#include "CCApplication.h"

#include <memory>
#include <string>

class QVModelGeneralSettings;

// The application delegate: shows the start screen, loads the game package on
// a loader thread while the main loop runs, then finishes loading on the main
// thread and opens the first screen.
class QVPAppDelegate : public cocos2d::CCApplication {
public:
    QVPAppDelegate();
    ~QVPAppDelegate() override;

    // The delegate of the running program; null when there is none.
    static QVPAppDelegate* shared();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Called every frame by the start screen; finishes a completed load once.
    void finishLoading();
    // Whether the load has finished on the main thread; until then only the
    // preloaded models may be used.
    bool isLoadingFinished() const;

    // The package password text, handed to every archive load step.
    void setArchivePassword(const std::string& password);
    // The general settings taken before loading: the only settings the main
    // thread reads until loading has finished.
    void setGeneralSettings(std::shared_ptr<QVModelGeneralSettings> settings);
    const std::shared_ptr<QVModelGeneralSettings>& generalSettings() const;
};
