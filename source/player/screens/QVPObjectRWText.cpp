/*
 * Types a label's text into a box character by character and page by page, or keeps the text
 * current when typing is off. Each update moves the clock on, places the label and runs the step
 * that the state asks for. Typing and fast forward first try text on a hidden second label to
 * learn whether it is too tall for the box. A full page waits until advance moves the page start
 * on. Positions count characters, and mStarts turns them into byte offsets.
 */
#include "player/screens/QVPObjectRWText.h"

#include "CCArray.h"
#include "CCLabelBMFont.h"
#include "DebugLog.h"
#include "model/objects/QVModelObjectRWLabel.h"
#include "player/screens/QVPObjectButtonRWText.h"
#include "player/screens/QVPObjectText.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kFirstWidth = 100;
// These are the numbers the buttons get, not TypeState values: a full page is 1 here and 2 there.
constexpr int kNotifyTyping = 0;
constexpr int kNotifyPageFull = 1;
constexpr int kNotifyLoopEnded = 3;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence that starts at, 1 for a byte that starts none.
size_t sequenceLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                        : (lead & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off by the end of the text or broken inside counts as a single byte, so the
    // result is at least 1 and does not reach past the end.
    if (at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    return length;
}

// Holds one entry more than there are characters: "a" and a two-byte character give 0, 1, 3, and
// an empty text gives just 0.
std::vector<size_t> characterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at))
        starts.push_back(at);
    starts.push_back(text.size());
    return starts;
}

bool endsWord(char character) { return character == ' ' || character == '\n'; }

// Every typewriter-advance button in the menus of the active interface screen.
template <class Visit>
void forEachAdvanceButton(Visit visit) {
    QVPScreenUi* screen = QVPScreenController::shared().getUiScreen();
    if (!screen || !screen->getUiRoot()) return;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(screen->getUiRoot()->getChildren(), child) {
        auto* menu = static_cast<CCNode*>(child);
        if (menu->getTag() != QVPScreen::kButtonMenuTag) continue;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(menu->getChildren(), item) {
            if (auto* button = dynamic_cast<QVPObjectButtonRWText*>(item)) visit(*button);
        }
    }
}

} // namespace

// The offsets are taken once, here, and pageText later cuts the model's text by them, so typing
// relies on that text staying the same.
QVPObjectRWText::QVPObjectRWText(const std::shared_ptr<QVBaseModelObjectRWLabel>& model)
    : QVPObject(model), mRWModel(model), mStarts(characterStarts(model->getText())) {}

QVPObjectRWText* QVPObjectRWText::create(const std::shared_ptr<QVBaseModelObjectRWLabel>& model) {
    if (!model) return nullptr;
    auto* text = new QVPObjectRWText(model);
    text->init();
    text->autorelease();
    text->setTypeFlags(kTypeText);
    text->mTypeState = model->isTypewriter() ? kTyping : kOff;
    CCLabelBMFont* label = model->createLabel();
    if (!label) return text;
    label->setWidth(kFirstWidth);
    text->addChild(label, model->getZDepth(), kLabelTag);
    label->release();
    if (!model->isTypewriter()) return text;
    label->setString("");
    // The hidden twin on which fits tries text without touching the shown label; without it update
    // does not type.
    if (CCLabelBMFont* measure = model->createLabel()) {
        measure->setWidth(model->getSize(0).width);
        measure->setString("");
        measure->setVisible(false);
        text->addChild(measure, model->getZDepth() + 1, kMeasureTag);
        measure->release();
    }
    return text;
}

CCLabelBMFont* QVPObjectRWText::getLabel() const {
    return dynamic_cast<CCLabelBMFont*>(getChildByTag(kLabelTag));
}

CCLabelBMFont* QVPObjectRWText::getMeasure() const {
    return dynamic_cast<CCLabelBMFont*>(getChildByTag(kMeasureTag));
}

void QVPObjectRWText::update(float dt) {
    // One clock serves the fade, the placement curves and the typing interval; typeStep sets it
    // back to 0 after a step that does not end the text.
    mElapsed += dt;
    mFaded = QVPObjectText::fadeWhenDue(*this, *mRWModel, mElapsed, mFaded);
    CCLabelBMFont* label = getLabel();
    if (!label) return;
    follow(*label);
    if (mTypeState == kOff) {
        std::string text;
        if (QVPObjectText::actionText(*mRWModel, text)) label->setString(text.c_str());
        return;
    }
    if (!getMeasure()) return;
    if (mTypeState == kTyping) typeStep(*label);
    if (mTypeState == kFastForward) fastForward(*label);
}

// The box's width and line breaking, and a text object's placement with the
// label's aligned edge on the box's.
void QVPObjectRWText::follow(CCLabelBMFont& label) {
    const float width = mRWModel->getSize(0).width;
    const int alignment = mRWModel->getTextAlignment();
    label.setWidth(width);
    label.setLineBreakWithoutSpace(breaksWords());
    label.setAlignment(static_cast<CCTextAlignment>(alignment));
    QVPObjectText::follow(*this, label, *mRWModel, mElapsed, mTransitionState, mFaded);
    // Indexed by the alignment, which must be 0, 1 or 2: a box 200 wide shifts the label by -100,
    // 0 or 100.
    const float offsets[] = {-width / 2, 0, width / 2};
    label.setPosition(label.getPosition() + CCPoint(offsets[alignment], 0));
}

// One character per step, at most one step per frame and per "Typewriter
// Speed" seconds (a speed that is not a number counts as 0).
void QVPObjectRWText::typeStep(CCLabelBMFont& label) {
    const float speed = mRWModel->getTypewriterSpeed();
    // With a speed of 0.05 and frames of 0.02, the step comes on the third frame, at 0.06, and the
    // 0.01 left over is dropped.
    if (mElapsed < (std::isnan(speed) ? 0.0f : speed)) return;
    // The count starts at -1, so the first step shows an empty page; after a page turn it starts
    // at 0 and the first step shows a character.
    ++mCharCount;
    // The end of the text is shown only when it fits too.
    const bool atEnd = mPageStart + mCharCount >= length();
    // Tries the whole word, so that a word that would not fit is not begun on this page.
    bool full = !fits(candidateLength(mCharCount));
    if (full && mShown == 0 && !mPageBreaksWords) {
        // Nothing of the page fits whole: it breaks inside the word.
        mPageBreaksWords = true;
        full = !fits(mCharCount);
    }
    // A page shows at least one character, so that the next one begins later.
    if (full && mShown > 0) {
        pause("[RWText] PAUSED");
    } else if (atEnd) {
        end(label, "[RWText] ENDED TYPING");
        return;
    } else {
        show(label, mCharCount);
    }
    mElapsed = 0;
}

// The page grows by candidates while they fit.
void QVPObjectRWText::fastForward(CCLabelBMFont& label) {
    debugLog("<<<<<<<<<<<<< [RWText] ff start");
    int last = mShown;
    // Each round adds the rest of a word, or one character when words may break. If the first word
    // is too tall, the flag gives it a second try by characters; a failure after that ends the
    // loop.
    while (mPageStart + last < length()) {
        const int candidate = candidateLength(last + 1);
        if (fits(candidate)) {
            last = candidate;
        } else if (last == 0 && !mPageBreaksWords) {
            mPageBreaksWords = true;
        } else {
            break;
        }
    }
    // At least one character shows even if none fits, so that the next page starts further on; the
    // min keeps an empty text at 0.
    show(label, std::min(std::max(last, 1), length() - mPageStart));
    if (mPageStart + mShown < length()) {
        pause("[RWText] PAUSED FAST FORWARD");
    } else {
        end(label, "[RWText] ENDED FAST FORWARD");
    }
    debugLog("<<<<<<<<<<<<< [RWText] ff end");
}

void QVPObjectRWText::end(CCLabelBMFont& label, const char* message) {
    show(label, length() - mPageStart);
    debugLog("%s", message);
    mTypeState = kEnded;
    // Without a loop, advance does nothing after the end, so the buttons go.
    if (mRWModel->isLoopOnEnd())
        notifyButtons(kNotifyLoopEnded);
    else
        hideButtons();
}

void QVPObjectRWText::pause(const char* message) {
    mTypeState = kPageFull;
    notifyButtons(kNotifyPageFull);
    debugLog("%s", message);
}

void QVPObjectRWText::show(CCLabelBMFont& label, int count) {
    mShown = count;
    label.setString(pageText(count).c_str());
}

void QVPObjectRWText::advance() {
    if (mTypeState == kTyping) {
        mTypeState = kFastForward;
        return;
    }
    if (mTypeState == kPageFull) {
        // Uses mShown because after a typed page mCharCount also counts the character that did not
        // fit.
        mPageStart += mShown;
        mCharCount = 0;
    } else if (mTypeState == kEnded && mRWModel->isLoopOnEnd()) {
        for (CCLabelBMFont* label : {getLabel(), getMeasure()})
            if (label) label->setString("");
        mCharCount = -1;
        mPageStart = 0;
    } else {
        return;
    }
    mShown = 0;
    // The next page tries whole words first again.
    mPageBreaksWords = false;
    mElapsed = 0;
    mTypeState = kTyping;
    notifyButtons(kNotifyTyping);
}

std::string QVPObjectRWText::pageText(int count) const {
    // mPageStart + count may be at most length(), the last index of mStarts.
    const size_t from = mStarts[static_cast<size_t>(mPageStart)];
    return mRWModel->getText().substr(from, mStarts[static_cast<size_t>(mPageStart + count)] - from);
}

// In "one two" from page start 0, a count of 2 grows to 3 and a count of 4 grows to 7, so a space
// is tried together with the word after it.
int QVPObjectRWText::candidateLength(int count) const {
    if (breaksWords()) return count;
    const std::string& text = mRWModel->getText();
    int end = mPageStart + count;
    while (end < length() && !endsWord(text[mStarts[static_cast<size_t>(end)]]))
        ++end;
    return end - mPageStart;
}

bool QVPObjectRWText::fits(int count) {
    CCLabelBMFont* measure = getMeasure();
    const CCSize box = mRWModel->getSize(0);
    // The width and line breaking must be those that follow gives the shown label, or the measured
    // height would not be the shown one.
    measure->setWidth(box.width);
    measure->setLineBreakWithoutSpace(breaksWords());
    measure->setString(pageText(count).c_str());
    return measure->getContentSize().height <= box.height;
}

bool QVPObjectRWText::breaksWords() const { return mRWModel->isWrapAnywhere() || mPageBreaksWords; }

void QVPObjectRWText::notifyButtons(int state) {
    forEachAdvanceButton([state](QVPObjectButtonRWText& button) { button.showTypewriterState(state); });
}

void QVPObjectRWText::hideButtons() {
    forEachAdvanceButton([](QVPObjectButtonRWText& button) { button.setVisible(false); });
}
