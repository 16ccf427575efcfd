#pragma once

#include "CCObject.h"

#include <memory>

class QVModel;
class QVModelComponent;
class QVPObjectAsset;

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

private:
    std::shared_ptr<QVModelComponent> mModel;
    bool mActive = false;
    QVPObjectAsset* mOwner = nullptr;
};
