#pragma once

#include "CCLayer.h"

#include <memory>
#include <string>

namespace cocos2d {
class CCNode;
}
class QVModelScreen;

// The base layer of every screen: it holds its screen model and shows the
// model's objects under one interface root node.
class QVPScreen : public cocos2d::CCLayer {
public:
    // The z order of the interface root node in the layer.
    static constexpr int kUiRootZOrder = 2000;

    ~QVPScreen() override;

    // Takes the screen model of that key (made when there is none) and, with
    // the flag set, shows its visible labels and images at their first
    // placement, each at its "Z Depth".
    bool loadObjects(const std::string& screenName, bool createObjects);
    // The stored screen model with that key; a new stored one when none has it.
    std::shared_ptr<QVModelScreen> getScreenModel(const std::string& screenName) const;
    const std::shared_ptr<QVModelScreen>& screenModel() const { return mScreenModel; }
    cocos2d::CCNode* getUiRoot() const { return mUiRoot; }

protected:
    QVPScreen();

private:
    void createObjects();

    std::shared_ptr<QVModelScreen> mScreenModel;
    cocos2d::CCNode* mUiRoot;
};
