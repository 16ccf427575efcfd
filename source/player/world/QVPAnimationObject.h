#pragma once

#include "CCNode.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QVModel;
class QVModelAnimation;
class QVPObject;

// The node that plays one animation model: one node per child of the model
// (images, texts and runtime objects), arranged as the model places them,
// on a clock of its own that calls the end callback each time it passes the
// duration. Play, stop, pause, frame, visibility, opacity and world-layer
// changes go on to the nodes.
class QVPAnimationObject : public cocos2d::CCNode {
public:
    // Animations nested deeper than this inside one another's construction
    // give no node for the inner one.
    static constexpr int kMaxNesting = 8;

    // Autoreleased. The owner is not used. With markSpawners set, unit
    // children with a spawn link become hidden spawner templates.
    static QVPAnimationObject* create(std::shared_ptr<QVModelAnimation> model, QVPObject* owner, bool markSpawners);
    QVPAnimationObject(std::shared_ptr<QVModelAnimation> model, QVPObject* owner, bool markSpawners);
    ~QVPAnimationObject() override;
    QVPAnimationObject(const QVPAnimationObject&) = delete;
    QVPAnimationObject& operator=(const QVPAnimationObject&) = delete;

    void setParent(cocos2d::CCNode* parent) override;
    void setVisible(bool visible) override;
    // The parent's z order while there is a parent.
    int getZOrder() const override;
    // Advances the clock while visible and updates the nodes at the
    // animation's speed.
    void update(float dt) override;

    // Clock to 0; images restart, particles restart their emitters.
    void play();
    void stop();
    void pause();
    void resume();
    void setFrame(int index);
    void setOpacityFactor(float factor);
    void setWorldLayer(cocos2d::CCNode* worldLayer);
    // The node made for the model's child at that index; null when it made none.
    cocos2d::CCNode* getImageAt(int index) const;
    int getChildModelCount() const;
    // "Duration" in frames at 30 per second.
    int getFrameCount() const;
    const cocos2d::CCRect& getBoundingRect() const { return mBoundingRect; }
    void updateBoundingRect();
    // The drawing order in the world layer of the object or node the
    // animation belongs to; 0 outside a world layer.
    int getWorldZOrder();
    void setEndCallback(std::function<void()> callback) { mEndCallback = std::move(callback); }

    float getTime() const { return mTime; }
    float getOpacityFactor() const { return mOpacityFactor; }
    const std::shared_ptr<QVModelAnimation>& getModel() const { return mModel; }

private:
    // A child model and the node made for it, retained.
    struct ChildNode {
        std::shared_ptr<QVModel> model;
        cocos2d::CCNode* node;
    };

    void buildNodes(bool markSpawners);
    cocos2d::CCNode* makeNode(const std::shared_ptr<QVModel>& child, bool markSpawners);
    cocos2d::CCNode* makeObjectNode(const std::shared_ptr<QVModel>& child, bool markSpawners);
    cocos2d::CCNode* makeImageNode(const std::shared_ptr<QVModel>& child);
    cocos2d::CCNode* makeTextNode(const std::shared_ptr<QVModel>& child);
    // The world layer and a body in the running world scene's world; none
    // without one.
    void placeInRunningWorld(QVPObject& object);
    void arrangeNodes();
    cocos2d::CCNode* nodeOf(const std::shared_ptr<QVModel>& child) const;
    // The animation's "Speed"; 0 when it is not finite.
    float speed() const;
    void reachEnd();
    // Calls call with each child node of that kind.
    template <class Node, class Call>
    void forEachChildOf(Call call) const;

    float mTime = 0;
    cocos2d::CCRect mBoundingRect;
    std::function<void()> mEndCallback;
    std::shared_ptr<QVModelAnimation> mModel;
    // In the model's child order.
    std::vector<ChildNode> mNodes;
    float mOpacityFactor = 1.0f;
};
