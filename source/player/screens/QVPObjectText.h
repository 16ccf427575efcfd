#pragma once

#include "player/world/QVPObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cocos2d {
class CCLabelBMFont;
}
class QVBaseModelObjectLabel;

// The runtime object of a text label model, on a screen or in a world: a
// bitmap-font label that follows the model's animated placement and opacity,
// may fade out after its "Autohide" delay, and by its "Action" keeps its text
// up to date with a score, the loading progress or a count of characters.
// Other actions keep the text the model gave the label.
class QVPObjectText : public QVPObject {
public:
    static constexpr int kLabelTag = 123;
    // The actions that keep the text up to date.
    static constexpr const char* kScoreAction = "kScoreVector";
    static constexpr const char* kLoadingCounterAction = "kLoadingCounter";
    static constexpr const char* kUnlockedCharactersAction = "kUnlockedCharactersCount";
    static constexpr const char* kAllCharactersAction = "kAllCharactersCount";

    // The autoreleased text of the model, its label a child of tag 123 at the
    // model's "Z Depth"; null without a model. A model without a readable
    // font gives a text without a label.
    static QVPObjectText* create(const std::shared_ptr<QVBaseModelObjectLabel>& model);

    // The label; null when the model made none.
    cocos2d::CCLabelBMFont* getLabel() const;
    const std::shared_ptr<QVBaseModelObjectLabel>& getLabelModel() const { return mLabelModel; }
    bool isFaded() const { return mFaded; }

    // Starts the fade once due, follows the model's curves and refreshes the
    // text its action keeps.
    void update(float dt) override;
    // The model's curves and the autohide delay start again; a fade that has
    // started is kept.
    void restart() override { mElapsed = 0; }
    // The screen's transition state, which picks the model's curves.
    virtual void setTransitionState(int32_t state) { mTransitionState = state; }

    // The text of a score label model: the value of its "World", "Score
    // Type" and "Amount" plus its "Score Modifier", without decimals.
    static std::string scoreText(const QVBaseModelObjectLabel& model);
    // The text the model's "Action" keeps; false for an action that keeps none.
    static bool actionText(const QVBaseModelObjectLabel& model, std::string& text);
    // Starts the object's autohide fade once the model's delay is due;
    // whether it has started.
    static bool fadeWhenDue(QVPObject& object, const QVBaseModelObjectLabel& model, float elapsed, bool faded);
    // The label takes the model's placement, and its opacity times the
    // object's until the fade owns it.
    static void follow(const QVPObject& object, cocos2d::CCLabelBMFont& label, const QVBaseModelObjectLabel& model,
                       float elapsed, int32_t state, bool faded);

protected:
    explicit QVPObjectText(const std::shared_ptr<QVBaseModelObjectLabel>& model);

private:

    std::shared_ptr<QVBaseModelObjectLabel> mLabelModel;
    float mElapsed = 0;
    bool mFaded = false;
    int32_t mTransitionState = 0;
};
