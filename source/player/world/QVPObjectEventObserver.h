#pragma once

#include "CCNode.h"

#include <memory>
#include <string>

class QVModelObjectEventObserver;
class QVPScreenUi;

// An invisible node of an interface screen that watches one game condition
// each frame: game over, the last level section, the play count of the
// screen, a score limit of the current world or of the whole game, or a
// timeout. When it holds, the observer logs it and leaves the current
// interface screen through the port named like its model. Main thread only;
// the conditions that walk the model store wait until loading has finished.
class QVPObjectEventObserver : public cocos2d::CCNode {
public:
    // What one examination did.
    enum Outcome { kNothing = 0, kFired = 1, kReviewRequested = 2 };

    // The arguments of the screen switch the observer asks for.
    struct Link {
        std::string port;
        int requestFlags;
        int pauseMode;
        int scoreMode;
    };

    // Autoreleased, armed.
    static QVPObjectEventObserver* create(std::shared_ptr<QVModelObjectEventObserver> model);

    // Stores the model and starts the countdown from its "Time".
    virtual void setModel(std::shared_ptr<QVModelObjectEventObserver> model);

    // Examines the condition on the screen controller's current interface
    // screen; nothing without one.
    void update(float dt) override;
    // The condition examined once, firing through that screen.
    Outcome examine(QVPScreenUi& screen, float dt);

    Link link() const;
    bool isArmed() const { return mArmed; }
    float getRemainingTime() const { return mRemainingTime; }
    const std::shared_ptr<QVModelObjectEventObserver>& getModel() const { return mModel; }

private:
    QVPObjectEventObserver() = default;

    Outcome fireIf(bool holds, const char* logLine, QVPScreenUi& screen);
    Outcome examinePlays(QVPScreenUi& screen, bool review);
    Outcome examineLastScene(QVPScreenUi& screen);
    Outcome examineTimeout(QVPScreenUi& screen, float dt);
    // The score events; kNothing for another type as well.
    Outcome examineScore(QVPScreenUi& screen, const std::string& type);
    bool isReviewDue(int playCount) const;

    std::shared_ptr<QVModelObjectEventObserver> mModel;
    // The once-only conditions are still to be examined.
    bool mArmed = true;
    float mRemainingTime = 0;
};
