// Level sections: which section comes next, the queue that builds queued
// sections 20 objects per frame, and the deletion of objects left behind.
#include "player/world/QVPScreenScene.h"

#include "CCRandom.h"
#include "DebugLog.h"
#include "model/game/QVModelLevelSection.h"
#include "player/world/QVPGameplaySettings.h"

namespace {

// How often the cooldowns are counted down when no section is a candidate.
constexpr int kCooldownRetries = 21;

bool isEligible(const QVModelLevelSection& section, float distance) {
    if (section.isInitSection() || section.isMuted()) {
        return false;
    }
    const bool started = distance >= section.getStartDistance();
    const float end = section.getEndDistance();
    return (started && (end > distance || end < 0)) || section.isSolo();
}

}  // namespace

float QVPScreenScene::addLevelSection(const std::shared_ptr<QVModelLevelSection>& section, float start) {
    if (!section) {
        return 0;
    }
    debugLog("add level section: %u", section->id());
    mPreviousSectionName = mCurrentSectionName;
    mCurrentSectionName = section->name();
    section->setPlacementDistance(start);
    const cocos2d::CCPoint direction = mGameplaySettings->getGameplayDirection();
    mCreationQueue.emplace_back(section, cocos2d::CCPoint(direction.x * start, direction.y * start));
    return section->getWidth();
}

std::vector<int> QVPScreenScene::collectCandidateSections(float distance, bool respectCooldown) const {
    std::vector<int> candidates;
    for (size_t i = 0; i < mLevelSections.size(); ++i) {
        const QVModelLevelSection& section = *mLevelSections[i];
        if (isEligible(section, distance) && !(respectCooldown && section.getCooldownCounter() > 0)) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    return candidates;
}

void QVPScreenScene::decrementSectionCooldowns() {
    for (const auto& section : mLevelSections) {
        if (section->getCooldownCounter() > 0) {
            section->setCooldownCounter(section->getCooldownCounter() - 1);
        }
    }
}

std::shared_ptr<QVModelLevelSection> QVPScreenScene::pickLevelSection(float distance) {
    if (mLevelSections.empty()) {
        return nullptr;
    }
    std::vector<int> candidates = collectCandidateSections(distance, true);
    for (int retry = 0; candidates.empty() && retry < kCooldownRetries; ++retry) {
        decrementSectionCooldowns();
        candidates = collectCandidateSections(distance, true);
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const auto& chosen = mLevelSections[size_t(candidates[size_t(cocos2d::random15()) % candidates.size()])];
    chosen->setCooldownCounter(chosen->getPlayCooldown());
    return chosen;
}
