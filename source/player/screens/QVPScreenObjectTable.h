#pragma once

#include "model/QVTypeId.h"

#include <memory>

namespace cocos2d {
class CCNode;
}
class QVModel;
class QVPScreen;

// How a screen shows the object models of one exact class: the node it makes
// and how that node follows the screen's transitions. Any hook may be null.
struct QVPScreenObjectRow {
    // A new node for the model, carrying one reference for the caller; null
    // makes no node (a model that acts once when its screen is built, or a
    // node that cannot be made).
    cocos2d::CCNode* (*make)(const std::shared_ptr<QVModel>& model, QVPScreen& screen);
    // The screen entered a transition state (0 intro, 1 shown, 2 exit).
    void (*setTransitionState)(cocos2d::CCNode* node, int state);
    // The screen restarted its intro.
    void (*restart)(cocos2d::CCNode* node);
};

// The row of the model's exact class; null for a class screens do not show.
// Button models of a class without a row of its own take the plain button's.
const QVPScreenObjectRow* qvScreenObjectRow(const QVModel& model);
