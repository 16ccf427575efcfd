#include "player/screens/QVPScreen.h"

#include "CCLabelBMFont.h"
#include "CCNodeRGBA.h"
#include "CCSprite.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"


namespace {

// The node that shows the object, with one reference for the caller; null
// for a class this screen does not show.
cocos2d::CCNode* createObjectNode(const QVModel::Pointer& object) {
    if (const auto label = castModel<QVModelObjectLabel>(object)) {
        return label->createLabel();
    }
    if (const auto image = castModel<QVModelObjectImage>(object)) {
        const auto sprite = image->getSpriteContainer();
        return sprite ? sprite->getSprite(1.0f, true) : nullptr;
    }
    return nullptr;
}

// The object's placement at time 0 of its first state.
void place(cocos2d::CCNode* node, const QVModelObject& object) {
    const cocos2d::CCPoint scale = object.getScale(0, 0);
    node->setPosition(object.getPosition(0, 0));
    node->setRotation(object.getRotation(0, 0));
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    if (auto* tinted = dynamic_cast<cocos2d::CCNodeRGBA*>(node)) {
        // Saturated: a package's NaN opacity draws nothing instead of an undefined value.
        tinted->setOpacity(qvSaturate<unsigned char>(static_cast<double>(object.getOpacity(0, 0)) * 255.0));
    }
}

}  // namespace

QVPScreen::QVPScreen() : mUiRoot(cocos2d::CCNode::create()) {
    mUiRoot->retain();
}

QVPScreen::~QVPScreen() {
    mUiRoot->release();
}

bool QVPScreen::loadObjects(const std::string& screenName, bool createObjects) {
    mScreenModel = getScreenModel(screenName);
    addChild(mUiRoot, kUiRootZOrder);
    if (createObjects) {
        this->createObjects();
    }
    return true;
}

std::shared_ptr<QVModelScreen> QVPScreen::getScreenModel(const std::string& screenName) const {
    return findOrCreateScreen(screenName);
}

void QVPScreen::createObjects() {
    for (const auto& object : mScreenModel->getObjects()) {
        if (object->isHidden()) {
            continue;
        }
        if (cocos2d::CCNode* node = createObjectNode(object)) {
            place(node, *object);
            mUiRoot->addChild(node, object->getZDepth());
            node->release();
        }
    }
}
