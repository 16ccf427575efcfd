#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/QVModelClass.h"
#include "model/game/QVFramedModel.h"
#include "model/objects/QVModelCompound.h"
#include "model/objects/QVModelObject.h"
#include "model/store/QVModelController.h"

#include <memory>
#include <string>
#include <vector>

class QVModelSound;

// One screen of the game: its key, advertising settings, music, the frame
// counts of its open, idle and close animations and the objects placed on it.
// The banner and interstitial counters are the screen runtime's and are never
// saved; a copy starts with the source's.
class QVBaseModelScreen
    : public QVFramedModel<QVModelObject, castModelKindOf<QVModelObject>, QVModelCompound> {
public:
    using Objects = Frames;

    explicit QVBaseModelScreen(const std::string& name) : QVFramedModel(name) {}
    QVBaseModelScreen(const QVBaseModelScreen& source)
        : QVFramedModel(source), mBannerCounter(source.mBannerCounter),
          mInterstitialCounter(source.mInterstitialCounter) {}

    // Whether the model is one of the direct children.
    virtual bool containsModel(const Pointer& model) const { return hasChild(model); }
    // The object children, in the order they were added.
    virtual Objects objects() const { return frames(); }
    Objects getObjects() const { return objects(); }

    const std::string& getKey() const { return mKey->value(); }
    void setKey(const std::string& key, bool silent = false) { mKey->setValue(key, silent); }
    std::shared_ptr<QVModelSound> getMusic() const;
    // Notifies only when another sound is linked.
    void setMusic(const std::shared_ptr<QVModelSound>& sound);
    bool isLoopMusic() const { return mLoopMusic->value(); }
    bool isStopBGMOnDeath() const { return mStopBGMOnDeath->value(); }
    bool isIdleAnimationLoop() const { return mIdleAnimationLoop->value(); }
    int getOpenAnimationFrames() const { return mOpenAnimationFrames->value(); }
    int getIdleAnimationFrames() const { return mIdleAnimationFrames->value(); }
    int getCloseAnimationFrames() const { return mCloseAnimationFrames->value(); }
    bool isMuted() const { return mMuted->value(); }
    bool isEnableBannerAd() const { return mEnableBannerAd->value(); }
    bool isEnableInterstitialAd() const { return mEnableInterstitialAd->value(); }
    // Truncated toward zero.
    int getAdBannerFreq() const;
    int getAdInterstitialsFreq() const;
    // Whether the next showing brings a banner, judged by the frequency, the
    // banner network and the saved progress; the counter stays as it is.
    bool willShowBanner() const;

    int getBannerCounter() const { return mBannerCounter; }
    void setBannerCounter(int counter) { mBannerCounter = counter; }
    int getInterstitialCounter() const { return mInterstitialCounter; }
    void setInterstitialCounter(int counter) { mInterstitialCounter = counter; }

private:
    QVAttributeSlot<QVAttributeString> mKey{this, "Key"};
    QVAttributeSlot<QVAttributeStringList> mAdBanner{this, "Ad Banner"};
    QVAttributeSlot<QVAttributeBool> mEnableBannerAd{this, "Enable Banner Ad"};
    QVAttributeSlot<QVAttributeStringList> mAdInterstitial{this, "Ad Interstitial"};
    QVAttributeSlot<QVAttributeBool> mEnableInterstitialAd{this, "Enable Interstitial Ad"};
    QVAttributeSlot<QVAttributeFloat> mAdBannerFreq{this, "Ad Banner Freq.", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mAdInterstitialsFreq{this, "Ad Interstitials Freq.", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeSound> mMusic{this, "Music"};
    QVAttributeSlot<QVAttributeBool> mLoopMusic{this, "Loop Music", qvDefault(true)};
    QVAttributeSlot<QVAttributeBool> mStopBGMOnDeath{this, "Stop BGM on Death"};
    QVAttributeSlot<QVAttributeStringList> mBackgroundScene{this, "Background Scene"};
    QVAttributeSlot<QVAttributeBool> mIdleAnimationLoop{this, "Idle Animation Loop"};
    QVAttributeSlot<QVAttributeInt> mOpenAnimationFrames{this, "Open Animation Frames", qvDefault(40)};
    QVAttributeSlot<QVAttributeInt> mIdleAnimationFrames{this, "Idle Animation Frames", qvDefault(40)};
    QVAttributeSlot<QVAttributeInt> mCloseAnimationFrames{this, "Close Animation Frames"};
    QVAttributeSlot<QVAttributeBool> mMuted{this, "Muted"};

    int mBannerCounter = 0;
    int mInterstitialCounter = 0;
};

class QVModelScreen : public QVModelClass<QVModelScreen, QVBaseModelScreen> {
public:
    static constexpr const char* kClassName = "QVModelScreen";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};

// The first stored interface screen (exactly QVModelScreen) that holds the
// model as a direct child, or empty.
std::shared_ptr<QVModelScreen> screenContainingModel(const QVModel::Pointer& model);
// The first stored interface screen with that key; a new stored one with that
// key when there is none.
std::shared_ptr<QVModelScreen> findOrCreateScreen(const std::string& key);

// The first stored model of exactly class T whose "Key" is the text; when
// there is none, a new one from the class's creator, given the key silently
// and appended to the store.
template <class T>
std::shared_ptr<T> qvFindOrCreateByKey(const std::string& key) {
    QVModelController& controller = QVModelController::shared();
    for (const std::shared_ptr<T>& model : controller.getModels<T>()) {
        if (model->getKey() == key) {
            return model;
        }
    }
    std::shared_ptr<T> created = T::create();
    created->setKey(key, true);
    controller.addModel(created, QVModelController::kAppend);
    return created;
}
