/*
 * Keeps an owner's health and turns hits into a damage display or a death request. applyDamage()
 * changes the number and tells the listener at once, but only notes what has to be shown; the next
 * update() plays the hit or counts down to the death. The damage animation enters and leaves the
 * owner's appearance as a state animation entry, removed when it ends or when the owner starts
 * dying.
 */
#include "player/objects/QVComponentHealth.h"

#include "player/QVSound.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPObjectAsset.h"

#include "model/QVSaturate.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponentHealth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

int64_t steadyTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QVComponentHealth::Clock currentClock = steadyTicks;

// The end of a window of that many milliseconds from now, held at the
// bounds of the tick count instead of overflowing.
int64_t windowEnd(int64_t now, int64_t milliseconds) {
    int64_t ticks = 0;
    int64_t end = 0;
    const bool later = milliseconds > 0;
    // One millisecond is 10000 ticks, so 500 ms end 5000000 ticks after now. On overflow the sign
    // of the duration picks the bound.
    if (__builtin_mul_overflow(milliseconds, int64_t{10000}, &ticks) || __builtin_add_overflow(now, ticks, &end))
        return later ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return end;
}

} // namespace

QVComponentHealth::QVComponentHealth() = default;

QVComponentHealth::~QVComponentHealth() {
    listener = nullptr;
    if (mDamageAnimation) {
        // The callback captures this component. Releasing gives up one reference and the object
        // may live on, so the callback has to go first.
        mDamageAnimation->setEndCallback(nullptr);
        mDamageAnimation->release();
    }
}

// A window that is already open keeps the end computed from the former clock.
void QVComponentHealth::setClock(Clock clock) { currentClock = clock ? clock : steadyTicks; }

const QVModelComponentHealth& QVComponentHealth::healthModel() const {
    return static_cast<const QVModelComponentHealth&>(*getModel());
}

void QVComponentHealth::setModel(std::shared_ptr<QVModelComponent> model) {
    QVComponent::setModel(std::move(model));
    // The same floor as in getMaxHealth(): a model health of 0 or less starts at 1, so a new
    // component is not already dead.
    health = std::max(healthModel().getHealth(), 1);
    tellListener();
}

void QVComponentHealth::setOwner(QVPObjectAsset* owner) {
    QVComponent::setOwner(owner);
    std::shared_ptr<QVModelAnimation> animation = healthModel().getTakingDamageAnimation();
    // With no animation made, the show and hide methods leave the owner's appearance alone, while
    // the sound and the health still work.
    if (!owner || !animation || animation->children().empty()) return;
    mDamageAnimation = makeAnimation(std::move(animation), owner->getZOrder());
    mDamageAnimation->setEndCallback([this] { onDamageAnimationFinished(); });
}

int32_t QVComponentHealth::getMaxHealth() const { return std::max(healthModel().getHealth(), 1); }

bool QVComponentHealth::applyDamage(int32_t amount, float invulnerableSeconds) {
    // Healing is refused here too: neither a dead object nor one inside its window takes any
    // amount.
    if (health <= 0 || currentClock() < mInvulnerableUntil) return false;
    // Worked out in 64 bits, because subtracting a very large negative amount would overflow 32
    // bits. Health 3 with damage 5 gives -2, which is held at 0 below.
    const int64_t left = int64_t{health} - amount;
    // Healing opens no window and shows nothing. An amount of 0 does not come here: it counts as a
    // hit.
    if (amount < 0) {
        health = static_cast<int32_t>(std::min<int64_t>(left, getMaxHealth()));
        tellListener();
        return false;
    }
    health = static_cast<int32_t>(std::max<int64_t>(left, 0));
    const auto milliseconds = qvSaturate<int64_t>(invulnerableSeconds * 1000.0f);
    // For 0.5 seconds the window is 500 ms. With 0 seconds the end equals now, and the next hit
    // passes because the test above is a strict less-than.
    mInvulnerableUntil = windowEnd(currentClock(), milliseconds);
    if (health > 0)
        mDamaged = true;
    else if (!mDeathPending)
        startDying();
    tellListener();
    return true;
}

// A delay that is not a number counts as none: its countdown would never end.
void QVComponentHealth::startDying() {
    mDeathPending = true;
    const float delay = healthModel().getDeathDelay();
    // A delay of 0 or less leads to the death request in the next update, not inside
    // applyDamage().
    mDeathCountdown = std::isnan(delay) ? 0 : delay;
}

void QVComponentHealth::tellListener() const {
    if (listener) listener(static_cast<float>(health));
}

void QVComponentHealth::update(float dt) {
    if (mDeathPending) {
        mDeathCountdown -= dt;
        if (mDeathCountdown <= 0) {
            if (QVPObjectAsset* owner = getOwner()) owner->requestDeath();
            // Cleared with or without an owner, so one death asks once.
            mDeathPending = false;
        }
        return;
    }
    if (!mDamaged) return;
    // Several hits between two updates are shown once.
    mDamaged = false;
    showDamage();
}

// The sound of the hit and the damage animation from its start, made the
// owner's current appearance.
void QVComponentHealth::showDamage() {
    if (std::shared_ptr<QVModelSound> sound = healthModel().getTakingDamageSound())
        QVSound::playAndForget(std::move(sound), QVSound::kWorldGroup);
    QVPObjectAsset* owner = getOwner();
    if (!mDamageAnimation || !owner) return;
    mDamageAnimation->play();
    // A hit may come while the animation of the last one is still shown. Taking that entry out
    // first keeps one entry, which the single removal in hideDamageAnimation() matches.
    owner->removeStateAnimation(QVPObjectAsset::kHealthAnimation, mDamageAnimation, nullptr);
    owner->addStateAnimation(QVPObjectAsset::kHealthAnimation, mDamageAnimation, nullptr);
}

void QVComponentHealth::onDamageAnimationFinished() { hideDamageAnimation(); }

void QVComponentHealth::ownerStateChanged() {
    QVPObjectAsset* owner = getOwner();
    if (owner && owner->getState() == QVPObject::kStateDying) hideDamageAnimation();
}

void QVComponentHealth::hideDamageAnimation() {
    QVPObjectAsset* owner = getOwner();
    if (!mDamageAnimation || !owner) return;
    owner->removeStateAnimation(QVPObjectAsset::kHealthAnimation, mDamageAnimation, nullptr);
    mDamageAnimation->setVisible(false);
}
