#pragma once

#include "player/world/QVPObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCLabelBMFont;
}
class QVBaseModelObjectRWLabel;

// The runtime object of a typewriter label model: a text box of the model's
// "Width" and "Height". With "Typewriter" on it types the "Text" one
// character (UTF-8 code point) at a time, keeps words whole at a page end,
// pauses when the box is full and waits for a typewriter-advance button,
// which finishes the page at once or turns to the next. With it off it
// keeps its text as a text object does.
class QVPObjectRWText : public QVPObject {
public:
    static constexpr int kLabelTag = 123;
    static constexpr int kMeasureTag = 1234;
    enum TypeState { kTyping = 0, kFastForward = 1, kPageFull = 2, kEnded = 3, kOff = 4 };

    // The autoreleased object of the model; null without a model.
    static QVPObjectRWText* create(const std::shared_ptr<QVBaseModelObjectRWLabel>& model);

    // The shown label; null when the model made none.
    cocos2d::CCLabelBMFont* getLabel() const;
    int getTypeState() const { return mTypeState; }
    bool isFaded() const { return mFaded; }

    // Fades once due, follows the model's curves in the box, then types one
    // step or keeps the action's text.
    void update(float dt) override;
    void restart() override { mElapsed = 0; }
    virtual void setTransitionState(int32_t state) { mTransitionState = state; }
    // The advance button's press: fast forward while typing, the next page
    // when full, from the start when ended with "Loop on end".
    void advance();

private:
    explicit QVPObjectRWText(const std::shared_ptr<QVBaseModelObjectRWLabel>& model);

    cocos2d::CCLabelBMFont* getMeasure() const;
    void follow(cocos2d::CCLabelBMFont& label);
    void typeStep(cocos2d::CCLabelBMFont& label);
    void fastForward(cocos2d::CCLabelBMFont& label);
    void end(cocos2d::CCLabelBMFont& label, const char* message);
    void pause(const char* message);
    void show(cocos2d::CCLabelBMFont& label, int count);

    int length() const { return static_cast<int>(mStarts.size()) - 1; }
    // The characters from the page start: count of them.
    std::string pageText(int count) const;
    // How many characters the candidate for count holds: the count, with the
    // rest of the word that follows it unless words may break.
    int candidateLength(int count) const;
    // Whether that many characters from the page start are no taller than the box.
    bool fits(int count);
    bool breaksWords() const;
    // Tells the advance buttons of the active interface screen the state, or
    // hides them.
    static void notifyButtons(int state);
    static void hideButtons();

    std::shared_ptr<QVBaseModelObjectRWLabel> mRWModel;
    // The byte offset of every character of "Text", then its size.
    std::vector<size_t> mStarts;
    float mElapsed = 0;
    bool mFaded = false;
    int32_t mCharCount = -1;
    int32_t mPageStart = 0;
    int32_t mTypeState = kTyping;
    int32_t mTransitionState = 0;
    // Characters of the page the shown label holds.
    int32_t mShown = 0;
    // The page's first word did not fit the empty box: it breaks inside words.
    bool mPageBreaksWords = false;
};
