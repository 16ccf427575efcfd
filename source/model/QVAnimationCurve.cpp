#include "model/QVAnimationCurve.h"

#include "model/QVDictionaryText.h"
#include "model/QVPackMap.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <map>
#include <set>

namespace {

const QVKeyConstant kPointsKey{"points"};
const QVKeyConstant kPresetKey{"preset"};

using Keyframe = QVAnimationCurve::Keyframe;

// Handles centred on the value, following the slope between the neighbours'
// values; the first and the last keyframe keep theirs.
template <class Iterator> void smoothInterior(Iterator first, Iterator last) {
    if (first == last) {
        return;
    }
    for (Iterator j = std::next(first); j != last && std::next(j) != last; ++j) {
        const float a = std::prev(j)->y;
        const float b = j->y;
        const float c = std::next(j)->y;
        float in = static_cast<float>((a + b) * 0.5);
        float out = static_cast<float>((b + c) * 0.5);
        const float d = static_cast<float>(((b - out) + (b - in)) * 0.5);
        in = in + d;
        out = out + d;
        j->inHandle = in;
        j->outHandle = out;
    }
}

// A curve's keyframes being built by addPoint's rule: a time already there
// resets its keyframe, any other goes before the first later keyframe. NaN
// times are never there and never later, so they go to the end; the other
// times stay ascending among themselves, which the index relies on.
class KeyframeList {
public:
    // The index of the last source keyframe that is inserted, not a reset.
    static size_t lastInsertion(const std::vector<Keyframe>& source) {
        std::set<float> times;
        size_t last = 0;
        for (size_t i = 0; i < source.size(); ++i) {
            if (std::isnan(source[i].x) || times.insert(source[i].x).second) {
                last = i;
            }
        }
        return last;
    }

    void add(float y, float x) {
        const Keyframe flat{y, x, y, y};
        if (std::isnan(x)) {
            mList.push_back(flat);
            return;
        }
        const auto found = mByTime.find(x);
        if (found != mByTime.end()) {
            *found->second = flat;
            return;
        }
        const auto later = mByTime.upper_bound(x);
        const auto at = mList.insert(later == mByTime.end() ? mList.end() : later->second, flat);
        mByTime.emplace_hint(later, x, at);
    }

    void smoothInteriorHandles() { smoothInterior(mList.begin(), mList.end()); }
    std::vector<Keyframe> keyframes() const { return {mList.begin(), mList.end()}; }

private:
    std::list<Keyframe> mList;
    std::map<float, std::list<Keyframe>::iterator> mByTime;
};

} // namespace

float QVAnimationCurve::valueAt(float x) const {
    if (mKeyframes.empty()) {
        return 0.0f;
    }
    const size_t count = mKeyframes.size();
    size_t next = 0;
    while (next < count && mKeyframes[next].x <= x) {
        ++next;
    }
    if (next == 0) {
        return mKeyframes.front().y;
    }
    if (next == count) {
        return mKeyframes.back().y;
    }
    return interpolate(next - 1, x);
}

// Between keyframe k and k + 1; the scan guarantees x[k] <= x < x[k + 1].
float QVAnimationCurve::interpolate(size_t k, float x) const {
    const Keyframe& from = mKeyframes[k];
    const Keyframe& to = mKeyframes[k + 1];
    const float t = (x - from.x) / (to.x - from.x);
    const float u = 1.0f - t;
    switch (mInterpolation) {
        case Linear:
            return u * from.y + t * to.y;
        case Cubic:
            return ((3.0f * t * u * u * from.outHandle + u * u * u * from.y) + 3.0f * t * t * u * to.inHandle) +
                   t * t * t * to.y;
        default:
            return 0.0f;
    }
}

void QVAnimationCurve::addPoint(float y, float x) {
    for (Keyframe& keyframe : mKeyframes) {
        if (keyframe.x == x) {
            keyframe = {y, x, y, y};
            return;
        }
    }
    const auto later = std::find_if(mKeyframes.begin(), mKeyframes.end(),
                                    [x](const Keyframe& keyframe) { return keyframe.x > x; });
    mKeyframes.insert(later, Keyframe{y, x, y, y});
    smoothInterior(mKeyframes.begin(), mKeyframes.end());
}

// The keyframes that adding every source keyframe in order with addPoint
// gives, in O(n log n) where addPoint would take O(n) each: the list stays
// in addPoint's order and the times index it. Every insertion recomputes all
// interior handles from the values of that moment, so smoothing once after
// the last insertion gives the same handles; resets after it stay flat.
std::unique_ptr<QVAnimationCurve> QVAnimationCurve::clone() const {
    KeyframeList keyframes;
    const size_t last = KeyframeList::lastInsertion(mKeyframes);
    for (size_t i = 0; i < mKeyframes.size(); ++i) {
        keyframes.add(mKeyframes[i].y, mKeyframes[i].x);
        if (i == last) {
            keyframes.smoothInteriorHandles();
        }
    }
    auto copy = std::make_unique<QVAnimationCurve>();
    copy->mKeyframes = keyframes.keyframes();
    return copy;
}

void QVAnimationCurve::registerKeys() const {
    for (const char* name : {"points", "preset", "state", "animation"}) {
        QVKeyDictionary::registerKey(name);
    }
}

void QVAnimationCurve::pack(QVPackMap& map) const {
    map.packValue("points", storedPoints());
    map.packInt("preset", mPreset);
}

void QVAnimationCurve::unpack(const QVPackMap& map) {
    std::vector<cocos2d::CCPoint> points;
    if (map.getPoints(kPointsKey, points)) {
        appendStoredPoints(points);
    }
    map.getInt(kPresetKey, mPreset);
}

void QVAnimationCurve::loadFromDictionary(const cocos2d::CCDictionary* dictionary) {
    if (const cocos2d::CCArray* texts = dictionaryArray(dictionary, "points")) {
        std::vector<cocos2d::CCPoint> points;
        for (unsigned int i = 0; i < texts->count(); ++i) {
            points.push_back(cocos2d::CCPointFromString(arrayText(texts, i).c_str()));
        }
        appendStoredPoints(points);
    }
    if (const cocos2d::CCString* preset = dictionaryText(dictionary, "preset")) {
        mPreset = preset->intValue();
    }
}

cocos2d::CCDictionary* QVAnimationCurve::saveToDictionary() const {
    cocos2d::CCArray* texts = cocos2d::CCArray::create();
    for (const cocos2d::CCPoint& point : storedPoints()) {
        texts->addObject(cocos2d::CCString::createWithFormat("{%.3f,%.3f}", point.x, point.y));
    }
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(texts, "points");
    dictionary->setObject(cocos2d::CCString::createWithFormat("%d", mPreset), "preset");
    return dictionary;
}

void QVAnimationCurve::appendStoredPoints(const std::vector<cocos2d::CCPoint>& points) {
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        mKeyframes.push_back({points[i + 1].x, points[i].x, points[i].y, points[i + 1].y});
    }
}

std::vector<cocos2d::CCPoint> QVAnimationCurve::storedPoints() const {
    std::vector<cocos2d::CCPoint> points;
    points.reserve(mKeyframes.size() * 2);
    for (const Keyframe& keyframe : mKeyframes) {
        points.emplace_back(keyframe.x, keyframe.y);
        points.emplace_back(keyframe.inHandle, keyframe.outHandle);
    }
    return points;
}
