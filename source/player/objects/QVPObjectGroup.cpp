/*
 * Sorts a group's members by depth on each update. The members are collected afresh from the world
 * layer, so objects added or removed since the last frame need no bookkeeping here. DepthOrder
 * reads its axis and direction from the model and compares positions, and the sorted members then
 * get consecutive z orders. Without a world layer, with sorting off or with no child models, the
 * update does nothing.
 */
#include "player/objects/QVPObjectGroup.h"

#include "CCArray.h"
#include "model/objects/QVModelObjectGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

namespace {

// The world layer's children that belong to the group, in child order.
std::vector<QVPObject*> membersIn(cocos2d::CCNode& worldLayer, const QVModelObjectGroup& group) {
    std::unordered_set<const QVModel*> models;
    // Membership is decided by the model's identity, not by its id or contents.
    for (const QVModel::Pointer& child : group.children()) models.insert(child.get());
    const bool withCharacters = group.getCharacterCount() > 0;
    std::vector<QVPObject*> members;
    cocos2d::CCArray* children = worldLayer.getChildren();
    // The child array is null until a node gets its first child.
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* object = dynamic_cast<QVPObject*>(children->objectAtIndex(i));
        if (!object) continue;
        const bool character = withCharacters && object->getTypeFlags() == QVPObject::kTypeCharacter;
        if (character || models.count(object->getModel().get())) members.push_back(object);
    }
    return members;
}

}  // namespace

QVPObjectGroup::DepthOrder::DepthOrder(const QVModelObjectGroup& model)
    : mByY(model.getSortDirection() == "gAxisX"), mLargerFirst(model.getSortOrder() == "gSortAsc") {}

float QVPObjectGroup::DepthOrder::keyOf(const QVPObject& object) const {
    const float key = mByY ? object.getPositionY() : object.getPositionX();
    // A NaN would compare false with everything and break the strict ordering that the sort
    // requires.
    return std::isnan(key) ? -std::numeric_limits<float>::infinity() : key;
}

bool QVPObjectGroup::DepthOrder::compareDepth(const QVPObject& a, const QVPObject& b) const {
    // The comparison must stay strict, so that equal keys count as neither before nor behind each
    // other.
    return mLargerFirst ? keyOf(a) > keyOf(b) : keyOf(a) < keyOf(b);
}

QVPObjectGroup::QVPObjectGroup(std::shared_ptr<QVModelObjectGroup> model) : QVPObject(std::move(model)) {
    setTypeFlags(kTypeGroup);
}

QVPObjectGroup* QVPObjectGroup::create(std::shared_ptr<QVModelObjectGroup> model) {
    auto* group = new QVPObjectGroup(std::move(model));
    group->autorelease();
    return group;
}

QVPObjectGroup* QVPObjectGroup::createInWorld(const std::shared_ptr<QVModelObject>& model, cocos2d::CCNode* worldLayer) {
    const auto groupModel = castModel<QVModelObjectGroup>(model);
    if (!groupModel) return nullptr;
    QVPObjectGroup* group = create(groupModel);
    worldLayer->addChild(group, groupModel->getZDepth());
    group->setWorldLayer(worldLayer);
    return group;
}

const QVModelObjectGroup& QVPObjectGroup::groupModel() const {
    return static_cast<const QVModelObjectGroup&>(*getModel());
}

void QVPObjectGroup::update(float) {
    cocos2d::CCNode* worldLayer = getWorldLayer();
    if (!getModel() || !worldLayer || !groupModel().isAutoDepthSorting() || groupModel().children().empty()) return;
    std::vector<QVPObject*> members = membersIn(*worldLayer, groupModel());
    int base = kBaseZOrder;
    // Starting from the lowest present depth keeps the group in place: depths 5, 9 and 7 become 5,
    // 6 and 7, and the next frame starts from 5 again.
    for (const QVPObject* member : members) base = std::min(base, member->getZOrder());
    const DepthOrder order(groupModel());
    // A stable sort leaves members with equal keys in child order, so they do not swap depths from
    // frame to frame.
    std::stable_sort(members.begin(), members.end(),
                     [&order](const QVPObject* a, const QVPObject* b) { return order.compareDepth(*a, *b); });
    for (size_t i = 0; i < members.size(); ++i) {
        const int z = base + int(i);
        // An unchanged depth keeps the member's place among equal depths.
        if (members[i]->getZOrder() != z) worldLayer->reorderChild(members[i], z);
    }
}
