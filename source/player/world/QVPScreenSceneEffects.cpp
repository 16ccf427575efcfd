// The world scene's mirrors and parallax backgrounds: the second drawing of
// the scene into each mirror, the mirror list, and the background layers made
// at set-up and scrolled by the step.
#include "player/world/QVPScreenScene.h"

#include "player/objects/QVPObjectAssetMirror.h"
#include "player/objects/QVPObjectBackgroundLayer.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPGameFieldCamera.h"

#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectBackground.h"

#include "CCArray.h"

#include <algorithm>

void QVPScreenScene::visit() {
    QVPScreen::visit();
    // A copy: a mirror may go while the scene is drawn.
    const std::vector<QVPObject*> mirrors = mMirrors;
    for (QVPObject* object : mirrors) {
        auto* mirror = dynamic_cast<QVPObjectAssetMirror*>(object);
        if (!mirror) continue;
        const bool uiVisible = mUiLayer && mUiLayer->isVisible();
        if (mUiLayer) mUiLayer->setVisible(false);
        mirror->beginRender();
        // The engine's drawing: this override again would draw the mirrors without end.
        QVPScreen::visit();
        mirror->endRender();
        if (mUiLayer) mUiLayer->setVisible(uiVisible);
    }
}

void QVPScreenScene::removeMirror(QVPObject* object) {
    if (object && object->getTypeFlags() == QVPObject::kTypeMirror)
        mMirrors.erase(std::remove(mMirrors.begin(), mMirrors.end(), object), mMirrors.end());
}

// A scale that is not positive on an axis becomes 0.1 there, in the model too.
void QVPScreenScene::createBackgroundLayers() {
    for (const auto& object : getModel()->objects()) {
        if (!object || object->typeId() != QVModelObjectBackground::staticTypeId() || object->isHidden()) continue;
        const auto model = std::static_pointer_cast<QVModelObjectBackground>(object);
        const cocos2d::CCPoint scale = model->getScale(0, 0);
        if (!(scale.x > 0) || !(scale.y > 0))
            model->setScale(cocos2d::CCPoint(scale.x > 0 ? scale.x : 0.1f, scale.y > 0 ? scale.y : 0.1f));
        QVPObjectBackgroundLayer* layer = QVPObjectBackgroundLayer::create(model);
        mWorldLayer->addChild(layer, model->getZDepth());
        mBackgroundLayers->addObject(layer);
    }
}

void QVPScreenScene::scrollBackgrounds(const cocos2d::CCPoint& moved, float dt) {
    for (unsigned i = 0; i < mBackgroundLayers->count(); ++i) {
        auto* layer = static_cast<QVPObjectBackgroundLayer*>(mBackgroundLayers->objectAtIndex(i));
        layer->scrollBy(moved.x + moved.y, dt);
        layer->setPosition(layer->getPosition() + moved);
    }
}
