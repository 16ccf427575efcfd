// Arbitrary bytes as a collision outline: the first two bytes are the x and y
// scale in sixteenths, then each group of four bytes is one point, two 16-bit
// coordinates in sixteenths of a scene point (a coarse grid, so repeated and
// collinear points are common). The shape goes onto a dynamic body with a
// density, so that Box2D also computes its mass.
#include "model/game/QVModelCircle.h"
#include "model/game/QVModelPolygon.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

float sixteenths(const std::uint8_t* bytes) {
    std::int16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<float>(value) / 16.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const float scaleX = static_cast<float>(static_cast<std::int8_t>(data[0])) / 16.0f;
    const float scaleY = static_cast<float>(static_cast<std::int8_t>(data[1])) / 16.0f;
    const bool circle = (data[0] & 1) != 0;
    std::shared_ptr<QVModelPolygon> shape = circle ? QVModelCircle::create() : QVModelPolygon::create();
    for (std::size_t at = 2; at + 4 <= size && shape->pointCount() < 16; at += 4) {
        shape->addPoint(cocos2d::CCPoint(sixteenths(data + at), sixteenths(data + at + 2)), true);
    }
    b2FixtureDef definition = shape->createFixtureDef(scaleX, scaleY);
    std::unique_ptr<const b2Shape> owned(definition.shape);
    if ((owned != nullptr) != shape->isValidAt(scaleX, scaleY)) __builtin_trap();
    if (owned == nullptr) return 0;

    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef bodyDefinition;
    bodyDefinition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&bodyDefinition);
    definition.density = 1.0f;
    body->CreateFixture(&definition);
    world.Step(1.0f / 60.0f, 8, 3);
    return 0;
}
