#include "model/objects/QVModelObjectMirror.h"

#include <cmath>

namespace {

// Not below 0 and not above 40.96; not a number gives 0, so that the setter
// sees an equal value and the rule comes to rest.
float mirrorScaleAxis(float value) {
    if (std::isnan(value) || value < 0) {
        return 0;
    }
    return double{value} > 40.96 ? 40.96f : value;
}

} // namespace

void QVModelObjectMirror::attributeChanged(QVBaseAttribute* attribute, int kind) {
    QVModelClass::attributeChanged(attribute, kind);
    QVAttributePoint* scale = this->attribute<QVAttributePoint>("Scale");
    if (scale == nullptr || attribute != scale) {
        return;
    }
    const cocos2d::CCPoint value = scale->value();
    setScale(cocos2d::CCPoint(mirrorScaleAxis(value.x), mirrorScaleAxis(value.y)));
}
