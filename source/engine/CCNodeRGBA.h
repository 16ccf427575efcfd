#pragma once

#include "CCNode.h"
#include "ccTypes.h"

namespace cocos2d {

// The colour-and-opacity interface: a tint colour and an opacity of 0 to 255.
class CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() = default;
    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() const = 0;
    virtual void setOpacity(unsigned char opacity) = 0;
    virtual unsigned char getOpacity() const = 0;
};

// A node with a colour and an opacity of its own; neither passes to the children.
class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
public:
    static CCNodeRGBA* create();

    void setColor(const ccColor3B& color) override { m_tColor = color; }
    const ccColor3B& getColor() const override { return m_tColor; }
    void setOpacity(unsigned char opacity) override { m_cOpacity = opacity; }
    unsigned char getOpacity() const override { return m_cOpacity; }

private:
    ccColor3B m_tColor = ccWHITE;
    unsigned char m_cOpacity = 255;
};

} // namespace cocos2d
