#pragma once

namespace OIS {

// The kinds of input device the input system offers.
enum Type { OISUnknown, OISKeyboard, OISJoyStick };

// One input device. Events reach the device from the SDL event queue and wait
// there until capture(); a buffered device then tells its listener, an
// unbuffered one only updates its state.
class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Type type() const { return mType; }
    bool buffered() const { return mBuffered; }
    void setBuffered(bool buffered) { mBuffered = buffered; }

    // Applies the events that arrived since the last capture, in order.
    virtual void capture() = 0;

protected:
    Object(Type type, bool buffered) : mType(type), mBuffered(buffered) {}

private:
    Type mType;
    bool mBuffered;
};

} // namespace OIS
