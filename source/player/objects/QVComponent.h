#pragma once

#include "CCNode.h"
#include "CCObject.h"

#include <memory>
#include <string>

class QVBaseModelSound;
class QVModel;
class QVModelAnimation;
class QVModelComponent;
class QVPAnimationObject;
class QVPObjectAsset;
class QVSound;

// One piece of behaviour of a runtime asset object, configured by a
// component model among the children of the object's asset. Components are
// not nodes: their owner keeps them in its component list, tells them of its
// state changes and resets, updates them once per frame and deletes them
// with itself.
class QVComponent : public cocos2d::CCObject {
public:
    // A new component with the model set, holding the one reference the
    // caller takes over (never autoreleased); null for a model of a kind
    // without a component.
    static QVComponent* create(const std::shared_ptr<QVModel>& model);

    // Withdraws the input subscriptions the component made.
    ~QVComponent() override;
    QVComponent(const QVComponent&) = delete;
    QVComponent& operator=(const QVComponent&) = delete;

    // Called by the owner every frame, active or not.
    void update(float dt) override;
    virtual void setModel(std::shared_ptr<QVModelComponent> model);
    // The owner is neither owned nor retained.
    virtual void setOwner(QVPObjectAsset* owner);
    // After the owner's state changed; the owner holds the new state.
    virtual void ownerStateChanged();
    // When the owner resets its components.
    virtual void reset();
    virtual void setActive(bool active);
    virtual bool isActive() const;

    const std::shared_ptr<QVModelComponent>& getModel() const { return mModel; }
    QVPObjectAsset* getOwner() const { return mOwner; }

protected:
    QVComponent();

    // A listener code of the shared input controller calls the handler.
    void subscribe(int code, cocos2d::SEL_CallFuncN handler);
    // The subscriptions of a control-binding "Event" text.
    void subscribeControl(const std::string& event, cocos2d::SEL_CallFuncN begin, cocos2d::SEL_CallFuncN end);
    // A hidden animation object of the owner at that z-order, holding the
    // one reference the component releases.
    QVPAnimationObject* makeAnimation(std::shared_ptr<QVModelAnimation> animation, int zOrder) const;
    // A world sound for the model; null without one.
    static std::unique_ptr<QVSound> makeSound(std::shared_ptr<QVBaseModelSound> sound);
    // Whether the animation object exists and shows something.
    static bool hasContent(const QVPAnimationObject* animation);
    // Whether the sender is the control the "Event" text binds.
    static bool isControlOf(const std::string& event, const cocos2d::CCNode* sender);
    // Whether the owner is dying or destroyed.
    bool isOwnerEnding() const;

private:
    std::shared_ptr<QVModelComponent> mModel;
    bool mActive = false;
    QVPObjectAsset* mOwner = nullptr;
    bool mSubscribed = false;
};
