#pragma once

#include "player/objects/QVComponent.h"

#include <cstdint>
#include <functional>

class QVModelComponentHealth;
class QVPAnimationObject;

// An object's health: damage lowers it, a negative damage heals it up to the
// maximum, every hit opens a window of invulnerability, a hit that leaves
// health above 0 shows the taking-damage animation and plays its sound, and
// a hit to 0 asks the owner to die after the death delay. One listener (a
// meter) hears every new value.
class QVComponentHealth : public QVComponent {
public:
    // Monotonic time in 100-nanosecond ticks.
    using Clock = int64_t (*)();
    using Listener = std::function<void(float)>;

    QVComponentHealth();
    // Releases the damage animation and drops the listener.
    ~QVComponentHealth() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<QVModelComponent> model) override;
    void setOwner(QVPObjectAsset* owner) override;
    void ownerStateChanged() override;

    // True when the amount was taken as damage; a negative amount heals.
    bool applyDamage(int32_t amount, float invulnerableSeconds);
    // The model's "Health", at least 1.
    int32_t getMaxHealth() const;
    void onDamageAnimationFinished();

    QVPAnimationObject* getDamageAnimation() const { return mDamageAnimation; }
    bool isDeathPending() const { return mDeathPending; }

    // The clock of every health component; null restores the steady clock.
    static void setClock(Clock clock);

    // Read directly by the meter.
    int32_t health = 1;
    // One slot; the meter assigns it.
    Listener listener;

private:
    const QVModelComponentHealth& healthModel() const;
    void tellListener() const;
    void startDying();
    void showDamage();
    void hideDamageAnimation();

    QVPAnimationObject* mDamageAnimation = nullptr;
    bool mDeathPending = false;
    bool mDamaged = false;
    float mDeathCountdown = 0;
    int64_t mInvulnerableUntil = 0;
};
