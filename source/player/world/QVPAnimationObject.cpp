/*
 * Builds a node for each usable child of an animation model and then drives those nodes together.
 * Construction runs in two passes: buildNodes creates and retains the nodes, then arrangeNodes
 * hangs them on one another or on the animation. After that, update advances one clock, passes
 * time on to the nodes and calls reachEnd when the duration is exceeded. The playback methods pick
 * out images and particles by dynamic type. A static stack of models under construction, shared by
 * all instances, stops animations that contain themselves.
 */
#include "player/world/QVPAnimationObject.h"

#include "DebugLog.h"
#include "player/screens/QVPObjectImage.h"
#include "player/objects/QVPObjectAssetParticles.h"
#include "player/screens/QVPObjectText.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPRuntimeObjectFactory.h"
#include "player/world/QVPScreenScene.h"

#include "model/game/QVModelAnimation.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectTrail.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace cocos2d;

namespace {

// Frames per second of an animation's "Duration".
constexpr float kFramesPerSecond = 30.0f;
// Far beyond any animation, well inside an int.
constexpr float kMostFrames = 1e9f;

// The animations whose nodes are being built, outermost first; main thread only.
std::vector<const QVModelAnimation*>& animationsBeingBuilt() {
    static std::vector<const QVModelAnimation*> building;
    return building;
}

// Marks an animation as being built for the guard's lifetime.
class BuildMark {
public:
    explicit BuildMark(const QVModelAnimation* model) { animationsBeingBuilt().push_back(model); }
    // Guards end in the reverse order of their creation, so the last entry is the one this guard
    // added.
    ~BuildMark() { animationsBeingBuilt().pop_back(); }
    BuildMark(const BuildMark&) = delete;
    BuildMark& operator=(const BuildMark&) = delete;
};

// An animation inside itself (a unit whose idle animation holds a unit of
// the same asset) or nested too deeply would build without end.
bool mayBuild(const QVModelAnimation* model) {
    const std::vector<const QVModelAnimation*>& building = animationsBeingBuilt();
    if (std::find(building.begin(), building.end(), model) != building.end()) {
        debugLog("[QVPAnimationObject] - animation %u is already being built: its nodes are left out", model->id());
        return false;
    }
    // With the limit at 8, eight animations may be under construction at once and the ninth gets
    // no nodes.
    if (building.size() >= std::size_t(QVPAnimationObject::kMaxNesting)) {
        debugLog("[QVPAnimationObject] - animation %u is nested too deeply: its nodes are left out", model->id());
        return false;
    }
    return true;
}

bool isObjectChild(const QVTypeId type) {
    static const QVTypeId kObjectTypes[] = {
        QVModelObjectAssetUnit::staticTypeId(), QVModelObjectParticles::staticTypeId(),
        QVModelObjectLight::staticTypeId(),     QVModelObjectTrail::staticTypeId(),
        QVModelObjectFlag::staticTypeId(),      QVModelObjectAssetPowerup::staticTypeId(),
    };
    // Types are compared exactly, so a type derived from one of these does not match.
    return std::find(std::begin(kObjectTypes), std::end(kObjectTypes), type) != std::end(kObjectTypes);
}

// A model's number that is not finite counts as 0.
float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

} // namespace

QVPAnimationObject* QVPAnimationObject::create(std::shared_ptr<QVModelAnimation> model, QVPObject* owner,
                                               bool markSpawners) {
    QVPAnimationObject* animation = new QVPAnimationObject(std::move(model), owner, markSpawners);
    animation->autorelease();
    return animation;
}

QVPAnimationObject::QVPAnimationObject(std::shared_ptr<QVModelAnimation> model, QVPObject*, bool markSpawners)
    : mModel(std::move(model)) {
    // The mark covers only buildNodes, because nested animations are constructed inside it. A
    // refused or null model still gives a working animation object, just one without nodes.
    if (mModel && mayBuild(mModel.get())) {
        const BuildMark mark(mModel.get());
        buildNodes(markSpawners);
    }
    arrangeNodes();
    updateBoundingRect();
}

QVPAnimationObject::~QVPAnimationObject() {
    // Balances the retain in buildNodes; references held by parent nodes are separate.
    for (const ChildNode& child : mNodes) child.node->release();
}

void QVPAnimationObject::buildNodes(bool markSpawners) {
    // Children that yield no node are skipped, so positions in mNodes can differ from those in the
    // model. Look nodes up through nodeOf, not by index.
    for (const QVModel::Pointer& child : mModel->getChildren()) {
        if (CCNode* node = makeNode(child, markSpawners)) {
            // This reference keeps the pointer in mNodes valid even if the node is later removed
            // from its parent.
            node->retain();
            mNodes.push_back(ChildNode{child, node});
        }
    }
}

CCNode* QVPAnimationObject::makeNode(const QVModel::Pointer& child, bool markSpawners) {
    if (!child) return nullptr;
    if (isObjectChild(child->typeId())) return makeObjectNode(child, markSpawners);
    // Images are matched with their derived kinds, unlike labels and the runtime object types,
    // which must match exactly.
    if (child->isKindOf(QVModelObjectImage::staticTypeId())) return makeImageNode(child);
    if (child->typeId() == QVModelObjectLabel::staticTypeId()) return makeTextNode(child);
    debugLog("Warning uknown object type");
    return nullptr;
}

CCNode* QVPAnimationObject::makeObjectNode(const QVModel::Pointer& child, bool markSpawners) {
    QVPObject* object = createRuntimeObject(child, nullptr);
    if (!object) return nullptr;
    QVBaseModelObject& model = static_cast<QVBaseModelObject&>(*child);
    if (markSpawners) {
        object->setSpawner(model.hasSpawner());
        // Depth 0 becomes -1 in the model itself, so arrangeNodes adds the spawner behind siblings
        // at 0. The change outlasts this node, and a later build finds -1 and leaves it alone.
        if (model.hasSpawner() && model.getZDepth() == 0) model.setZDepth(-1);
    }
    QVPObjectAsset* asset = dynamic_cast<QVPObjectAsset*>(object);
    placeInRunningWorld(*object);
    if (asset && object->hasTypeFlag(QVPObject::kTypePowerup)) asset->setFollowingNode(true);
    return object;
}

CCNode* QVPAnimationObject::makeImageNode(const QVModel::Pointer& child) {
    const std::shared_ptr<QVModelObjectImage> image = std::static_pointer_cast<QVModelObjectImage>(child);
    // Cleared in the model before the image node is created from it.
    image->setStickToEdge(false);
    return QVPObjectImage::create(image, speed(), mModel->isLoop());
}

// A text tagged with its model's id, in the running world's layer.
CCNode* QVPAnimationObject::makeTextNode(const QVModel::Pointer& child) {
    QVPObjectText* text = QVPObjectText::create(std::static_pointer_cast<QVModelObjectLabel>(child));
    if (!text) return nullptr;
    text->setTag(static_cast<int>(child->id()));
    placeInRunningWorld(*text);
    return text;
}

// The world scene being shown, which may be entering right now.
void QVPAnimationObject::placeInRunningWorld(QVPObject& object) {
    // The cast gives null when the world screen is of another kind; the object then gets no layer
    // and no body.
    QVPScreenScene* scene = dynamic_cast<QVPScreenScene*>(QVPScreenController::shared().getWorldScreen());
    if (!scene || !scene->getModel()) {
        object.setWorldLayer(nullptr);
        return;
    }
    object.setWorldLayer(scene->getWorldLayer());
    QVPObjectAsset* asset = dynamic_cast<QVPObjectAsset*>(&object);
    // Only assets get a body, and only once the scene has a physics world to put it in.
    if (asset && scene->getWorld()) asset->createPhysicsBody(*scene->getWorld(), true);
}

// Runs after all nodes exist, because a child may hang from a node that comes later in the list.
// The first model parent that is an object and has a node here becomes the parent; otherwise the
// animation does.
void QVPAnimationObject::arrangeNodes() {
    for (const ChildNode& child : mNodes) {
        const QVBaseModelObject& model = static_cast<const QVBaseModelObject&>(*child.model);
        CCNode* parent = this;
        for (const QVModel::Pointer& modelParent : child.model->parents()) {
            CCNode* parentNode = nodeOf(modelParent);
            if (parentNode && modelParent->isKindOf(QVModelObject::staticTypeId())) {
                parent = parentNode;
                break;
            }
        }
        parent->addChild(child.node, model.getZDepth());
        // Labels are attached like the rest but keep the position, rotation and scale their node
        // already has.
        if (child.model->typeId() == QVModelObjectLabel::staticTypeId()) continue;
        const CCSize& size = parent->getContentSize();
        // Model positions count from the middle of the parent. In a parent of 100 × 60, a model at
        // (10, -5) lands at (60, 25).
        child.node->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f) + model.getPosition(0, 0));
        child.node->setRotation(model.getRotation(0, 0));
        const CCPoint scale = model.getScale(0, 0);
        child.node->setScaleX(scale.x);
        child.node->setScaleY(scale.y);
    }
}

CCNode* QVPAnimationObject::nodeOf(const QVModel::Pointer& child) const {
    const auto found = std::find_if(mNodes.begin(), mNodes.end(),
                                    [&child](const ChildNode& entry) { return entry.model == child; });
    return found == mNodes.end() ? nullptr : found->node;
}

float QVPAnimationObject::speed() const { return mModel ? finiteOrZero(mModel->getSpeed()) : 0.0f; }

void QVPAnimationObject::setParent(CCNode* parent) {
    CCNode::setParent(parent);
    // Detaching keeps the last tag. Attaching gives the parent's tag to every node, which replaces
    // the model id that makeTextNode set on texts.
    if (!parent) return;
    setTag(parent->getTag());
    for (const ChildNode& child : mNodes) child.node->setTag(parent->getTag());
}

void QVPAnimationObject::setVisible(bool visible) {
    CCNode::setVisible(visible);
    // Showing the animation also shows nodes that were hidden one by one.
    for (const ChildNode& child : mNodes) child.node->setVisible(visible);
}

int QVPAnimationObject::getZOrder() const { return getParent() ? getParent()->getZOrder() : CCNode::getZOrder(); }

template <class Node, class Call>
void QVPAnimationObject::forEachChildOf(Call call) const {
    for (const ChildNode& child : mNodes)
        if (auto* node = dynamic_cast<Node*>(child.node)) call(*node);
}

void QVPAnimationObject::update(float dt) {
    if (!mModel) return;
    const float step = speed();
    // With speed 2 and duration 1, two steps of 0.3 bring the clock to 0.6 and then 1.2, which
    // passes the end. The clock restarts at 0 and the extra 0.2 is dropped.
    if (isVisible()) mTime += step * dt;
    if (mTime > mModel->getDuration()) reachEnd();
    // Asked again after reachEnd, since the end callback may have hidden the animation.
    if (!isVisible()) return;
    // Particles keep real time whatever the animation's speed.
    for (const ChildNode& child : mNodes)
        child.node->update(dynamic_cast<QVPObjectAssetParticles*>(child.node) ? dt : dt * step);
}

void QVPAnimationObject::reachEnd() {
    // Reset before the callback, so the callback already sees time 0. The animation must survive
    // the callback, because the model is read after it. Without looping, the images are then
    // paused, including those the callback restarted, while the clock runs on and the callback
    // comes again after another duration.
    mTime = 0;
    if (mEndCallback) mEndCallback();
    if (mModel->isLoop()) return;
    forEachChildOf<QVPObjectImage>([](QVPObjectImage& image) { image.pauseAnimation(); });
    forEachChildOf<QVPObjectAssetParticles>([](QVPObjectAssetParticles& particles) { particles.stopEmitters(); });
}


void QVPAnimationObject::play() {
    mTime = 0;
    forEachChildOf<QVPObjectImage>([](QVPObjectImage& image) { image.restart(); });
    forEachChildOf<QVPObjectAssetParticles>([](QVPObjectAssetParticles& particles) { particles.resetEmitters(); });
}

void QVPAnimationObject::stop() {
    mTime = 0;
    forEachChildOf<QVPObjectImage>([](QVPObjectImage& image) { image.stopAnimation(); });
    forEachChildOf<QVPObjectAssetParticles>([](QVPObjectAssetParticles& particles) { particles.stopEmitters(); });
}

void QVPAnimationObject::pause() {
    // Only images are held; the clock and the particles go on with each update.
    forEachChildOf<QVPObjectImage>([](QVPObjectImage& image) { image.pauseAnimation(); });
}

void QVPAnimationObject::resume() {
    forEachChildOf<QVPObjectImage>([](QVPObjectImage& image) { image.resumeAnimation(); });
}

void QVPAnimationObject::setFrame(int index) {
    forEachChildOf<QVPObjectImage>([index](QVPObjectImage& image) { image.setFrameIndex(unsigned(index)); });
}

void QVPAnimationObject::setOpacityFactor(float factor) {
    mOpacityFactor = factor;
    for (const ChildNode& child : mNodes) {
        if (QVPObjectImage* image = dynamic_cast<QVPObjectImage*>(child.node))
            image->setOpacityFactor(factor);
        else if (QVPObject* object = dynamic_cast<QVPObject*>(child.node))
            object->setOpacityFactor(factor);
    }
}

void QVPAnimationObject::setWorldLayer(CCNode* worldLayer) {
    for (const ChildNode& child : mNodes)
        if (QVPObject* object = dynamic_cast<QVPObject*>(child.node)) object->setWorldLayer(worldLayer);
}

CCNode* QVPAnimationObject::getImageAt(int index) const {
    // The index counts the model's children, including those for which no node was made.
    if (!mModel || index < 0 || std::size_t(index) >= mModel->children().size()) return nullptr;
    return nodeOf(mModel->children()[std::size_t(index)]);
}

int QVPAnimationObject::getChildModelCount() const { return mModel ? int(mModel->children().size()) : 0; }

int QVPAnimationObject::getFrameCount() const {
    const float frames = mModel ? finiteOrZero(mModel->getDuration()) * kFramesPerSecond : 0.0f;
    // A duration of 2 gives 60 frames, and 0.05 gives 1.5, cut to 1. Clamping comes before the
    // conversion, because converting a float outside the range of int is undefined.
    return int(std::clamp(frames, -kMostFrames, kMostFrames));
}

void QVPAnimationObject::updateBoundingRect() {
    mBoundingRect = CCRect();
    // Each node counts as if centred on the animation's position, without its own offset or
    // rotation. A 40 × 20 node at scale 2 around (100, 50) covers x 60 to 140 and y 30 to 70. The
    // result is stored, so call this again after a move or a change of scale.
    const CCPoint& centre = getPosition();
    for (const ChildNode& child : mNodes) {
        const CCSize& content = child.node->getContentSize();
        const CCSize size(content.width * child.node->getScaleX(), content.height * child.node->getScaleY());
        mBoundingRect = mBoundingRect.united(
            CCRect(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width, size.height));
    }
}

int QVPAnimationObject::getWorldZOrder() {
    CCNode* node = this;
    while (CCNode* parent = node->getParent()) {
        if (QVPObject* object = dynamic_cast<QVPObject*>(parent)) return object->getWorldZOrder();
        // The qualified call bypasses the override in this class, which would return the z order
        // of the parent, here the world layer itself.
        if (QVPObject::isWorldLayer(parent)) return node->CCNode::getZOrder();
        node = parent;
    }
    return 0;
}
