#pragma once

#include "player/screens/QVPObjectButton.h"

#include <memory>

class QVModelObjectLockButton;

// A button that leads on only once it is open. Locked, a press opens it with
// coins or a store purchase; open, a press sets the level section to go to
// and runs the screen's action. Its lock is the lock-state flag of the
// model's name, so it stays open from one run to the next; it shows its
// locked or open images by that flag.
class QVPObjectButtonLock : public QVPObjectButton {
public:
    static QVPObjectButtonLock* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                       cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonLock>(normal, selected, disabled);
    }
    ~QVPObjectButtonLock() override;

    bool isShownLocked() const { return mShownLocked; }

    void setModel(std::shared_ptr<QVBaseModelObjectButton> model) override;
    void update(float dt) override;
    void activate() override;
    // Opens the lock and shows it open; with "Auto Follow" the button then
    // leads on at once.
    void unlock();
    // Takes the flag of the model's lock id and shows its state; also run
    // when the lock states were loaded again.
    void bindLockFlag();

private:
    friend class QVPObjectButton;
    QVPObjectButtonLock();

    std::shared_ptr<QVModelObjectLockButton> lockModel() const;
    void refreshImages();
    void openLock(const QVModelObjectLockButton& model);
    void leadOn(const QVModelObjectLockButton& model);
    void onPurchaseComplete(cocos2d::CCObject* productId);

    bool* mLockFlag = nullptr;
    bool mShownLocked = true;
};
