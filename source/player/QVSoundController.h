#pragma once

#include "CCObject.h"

#include <memory>
#include <string>
#include <vector>

class QVBaseModelSound;
namespace cocos2d {
class CCMenuItem;
}

// Connects a screen's mute buttons ("kMuteAllSound", "kMuteSoundEffects",
// "kMuteBackgroundMusic") to the saved progress's mute switches, and
// remembers the music that played when music was muted, to replay it on
// unmute. One per screen, living as long as the screen. Main thread only.
class QVSoundController : public cocos2d::CCObject {
public:
    // What the controller needs of the screen it serves.
    class Screen {
    public:
        virtual ~Screen() = default;
        // The screen's buttons whose model's action is the text, in scan order.
        virtual std::vector<cocos2d::CCMenuItem*> getButtonsForAction(const std::string& action) = 0;
        // Points every such button at the target's handler.
        virtual void setTargetForAction(const std::string& action, cocos2d::CCObject* target,
                                        cocos2d::SEL_MenuHandler selector) = 0;
        // Stops the music player directly; the sounds' record of the current
        // music is not told.
        virtual void stopBackgroundMusic() = 0;
        // Plays the screen's own music, when it has some.
        virtual void playBackgroundMusic() = 0;
    };

    explicit QVSoundController(Screen* screen);
    ~QVSoundController() override;

    // Collects the mute buttons, points them at the toggles and shows each
    // switch's state on them.
    void init();

    // Button actions. toggleAll mutes both switches unless both are set, in
    // which case it unmutes both.
    void toggleAll(cocos2d::CCObject* sender = nullptr);
    void toggleEffects(cocos2d::CCObject* sender = nullptr);
    void toggleMusic(cocos2d::CCObject* sender = nullptr);

private:
    using Buttons = std::vector<cocos2d::CCMenuItem*>;

    void muteEffects();
    void unmuteEffects();
    void muteMusic();
    void unmuteMusic();
    void playFallbackMusic();
    void refreshAllButtons();
    static void showMuted(const Buttons& buttons, bool muted);
    void collectButtons(Buttons& buttons, const std::string& action, cocos2d::SEL_MenuHandler toggle);
    static void releaseButtons(Buttons& buttons);

    Screen* mScreen;
    Buttons mAllButtons;
    Buttons mEffectsButtons;
    Buttons mMusicButtons;
    std::shared_ptr<QVBaseModelSound> mRememberedMusic;
    bool mRememberedLoop = false;
};
