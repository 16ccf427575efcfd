/*
 * Lets msgpack turn four cocos2d value types into flat float arrays and back. Each specialization
 * supplies a Floats array type with the conversions floats and make, and the two adaptors at the
 * end, written once, apply to any type that has them. Writing goes through floats into an array
 * object, reading from an array object through make. Both directions must keep the same element
 * order, since values are told apart by position alone.
 */
#pragma once

#include "CCPoint.h"
#include "CCRect.h"
#include "CCSize.h"
#include "ccTypes.h"

#include <msgpack.hpp>

#include <array>
#include <cstddef>
#include <type_traits>

// The pack form of the engine's float tuples: an array of exactly N numbers,
// written as 32-bit floats and read from any msgpack integer or float.
template <typename T>
struct QVPackFloatArray;

template <>
struct QVPackFloatArray<cocos2d::CCPoint> {
    using Floats = std::array<float, 2>;
    static Floats floats(const cocos2d::CCPoint& p) { return {p.x, p.y}; }
    static cocos2d::CCPoint make(const Floats& f) { return cocos2d::CCPoint(f[0], f[1]); }
};

template <>
struct QVPackFloatArray<cocos2d::CCSize> {
    using Floats = std::array<float, 2>;
    static Floats floats(const cocos2d::CCSize& s) { return {s.width, s.height}; }
    static cocos2d::CCSize make(const Floats& f) { return cocos2d::CCSize(f[0], f[1]); }
};

template <>
struct QVPackFloatArray<cocos2d::CCRect> {
    using Floats = std::array<float, 4>;
    // Origin before size: a rect at (10, 20) measuring 30 by 40 becomes 10, 20, 30, 40.
    static Floats floats(const cocos2d::CCRect& r) {
        return {r.origin.x, r.origin.y, r.size.width, r.size.height};
    }
    static cocos2d::CCRect make(const Floats& f) { return cocos2d::CCRect(f[0], f[1], f[2], f[3]); }
};

template <>
struct QVPackFloatArray<cocos2d::ccColor4F> {
    using Floats = std::array<float, 4>;
    static Floats floats(const cocos2d::ccColor4F& c) { return {c.r, c.g, c.b, c.a}; }
    static cocos2d::ccColor4F make(const Floats& f) { return cocos2d::ccc4f(f[0], f[1], f[2], f[3]); }
};

namespace msgpack {
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
namespace adaptor {

// Every type with a QVPackFloatArray description.
template <typename T>
struct convert<T, std::void_t<typename QVPackFloatArray<T>::Floats>> {
    const msgpack::object& operator()(const msgpack::object& o, T& v) const {
        typename QVPackFloatArray<T>::Floats floats;
        // The type is tested first because via is a union and its array member means something
        // only for ARRAY. A point given three numbers is refused, not cut short.
        if (o.type != msgpack::type::ARRAY || o.via.array.size != floats.size()) {
            throw msgpack::type_error();
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            floats[i] = o.via.array.ptr[i].as<float>();
        }
        // Assigned only after every element has converted, so a non-numeric element, which makes
        // as throw, leaves v unchanged.
        v = QVPackFloatArray<T>::make(floats);
        return o;
    }
};

template <typename T>
struct object_with_zone<T, std::void_t<typename QVPackFloatArray<T>::Floats>> {
    void operator()(msgpack::object::with_zone& o, const T& v) const {
        const auto floats = QVPackFloatArray<T>::floats(v);
        // The zone owns this memory: nothing here frees it, and o must not be used after the zone
        // is gone.
        auto* items = static_cast<msgpack::object*>(
            o.zone.allocate_align(sizeof(msgpack::object) * floats.size(), MSGPACK_ZONE_ALIGNOF(msgpack::object)));
        for (std::size_t i = 0; i < floats.size(); ++i) {
            items[i] = msgpack::object(floats[i]);
        }
        o.type = msgpack::type::ARRAY;
        o.via.array.size = static_cast<uint32_t>(floats.size());
        o.via.array.ptr = items;
    }
};

}  // namespace adaptor
}  // MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS)
}  // namespace msgpack
