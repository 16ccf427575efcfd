#pragma once

#include "player/world/QVPObject.h"

#include <memory>

namespace cocos2d {
class CCNode;
}
class QVModelObject;
class QVModelObjectGroup;

// The runtime form of a group layer of a world. It draws nothing; with
// "Auto Depth Sorting" on it gives its members in the world layer rising
// z orders each frame by their position along one axis. Members are the
// objects made from the group's child models, and every character when the
// group holds a character model (a character's model is a copy).
class QVPObjectGroup : public QVPObject {
public:
    // Whether one member is drawn behind another, by the group's texts:
    // "gAxisX" keys by y, any other text by x; "gSortAsc" puts the larger
    // key first, any other text the smaller. A key that is not a number
    // counts as the lowest.
    class DepthOrder {
    public:
        explicit DepthOrder(const QVModelObjectGroup& model);
        bool compareDepth(const QVPObject& a, const QVPObject& b) const;

    private:
        float keyOf(const QVPObject& object) const;

        bool mByY;
        bool mLargerFirst;
    };

    // The z order the sorted members start from at most.
    static constexpr int kBaseZOrder = 10000;

    explicit QVPObjectGroup(std::shared_ptr<QVModelObjectGroup> model);
    // Autoreleased.
    static QVPObjectGroup* create(std::shared_ptr<QVModelObjectGroup> model);
    // For a group model, a new group added to the world layer at the
    // model's "Z Depth"; null for any other model.
    static QVPObjectGroup* createInWorld(const std::shared_ptr<QVModelObject>& model, cocos2d::CCNode* worldLayer);

    // The depth sorting; nothing else runs per frame.
    void update(float dt) override;

private:
    const QVModelObjectGroup& groupModel() const;
};
