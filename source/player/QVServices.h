#pragma once

#include "model/QVPackMap.h"

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
class CCObject;
}
class QVPGameDataSerialization;
struct QVPWorldScores;

// The seam between the game and the platform: the requests a game makes of
// the system around it. On the desktop most answer at once.
class QVServices {
public:
    using ProgressCallback = std::function<void(std::unique_ptr<QVPGameDataSerialization>)>;
    using AnswerCallback = std::function<void(bool)>;
    using ConfirmationCallback = void (cocos2d::CCObject::*)(bool);

    static QVServices& shared();
    QVServices(const QVServices&) = delete;
    QVServices& operator=(const QVServices&) = delete;

    // Logs, writes "Doing exit..." and asks the window to close.
    void exitGame();
    // Opens an http or https link in the desktop's browser; null does nothing.
    void openUrl(const char* url);
    void openFacebookPage(const std::string& pageUrl, const std::string& pageId);
    // Asks the window hook to save and switch the window mode.
    void setFullscreen(bool fullscreen);

    std::string getStoreName() const;
    bool isFirstLaunch(const std::string& key) const;
    bool isGameServicesEnabled() const { return gameServicesEnabled; }
    void checkRemoteProgress(const ProgressCallback& callback);
    void askRestoreProgress(const AnswerCallback& callback);
    void askConfirmation(const std::string& message, cocos2d::CCObject* target, ConfirmationCallback callback);
    bool uploadProgress(const QVPGameDataSerialization& bundle, const std::string& description);
    bool highlightsDefaultButton() const;

    void requestReview();
    void showGameServices();
    void setInAppPurchases(const QVPackMap::KeyValueList& purchases);
    void onLoadingFinished(const std::string& text);

    void onSceneEnter(const std::string& name);
    void onSceneExit(const std::string& name);
    void onScreenEnter(const std::string& name);
    void onScreenExit(const std::string& name);

    QVPWorldScores& getWorldScores(const std::string& worldName);
    // The score the general settings' "Score Type" names.
    float getScoreTypeValue();

    bool gameServicesEnabled = false;

private:
    QVServices() = default;

    cocos2d::CCObject* mConfirmationTarget = nullptr;
    ConfirmationCallback mConfirmationCallback = nullptr;
};
