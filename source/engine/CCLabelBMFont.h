#pragma once

#include "CCBMFontLayout.h"
#include "CCNodeRGBA.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

class CCBMFontConfiguration;
class CCSprite;
class CCTexture2D;

inline constexpr float kCCLabelAutomaticWidth = -1.0f;

// A text in a bitmap font: one sprite per glyph, laid out by CCBMFontLayout.
// The content size is the layout's (width or widest line, lines × line
// height). Colour and opacity are passed to every glyph.
class CCLabelBMFont : public CCNodeRGBA {
public:
    // Autoreleased, or null when the font cannot be loaded.
    static CCLabelBMFont* create(const char* text, const char* fntFile, float width = kCCLabelAutomaticWidth,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 CCPoint imageOffset = CCPointZero);

    CCLabelBMFont();
    ~CCLabelBMFont() override;

    // False with a log line when the font file or its page image cannot be
    // read. The image offset moves every glyph rectangle within the page.
    bool initWithString(const char* text, const char* fntFile, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft, CCPoint imageOffset = CCPointZero);

    void setString(const char* text);
    const char* getString() const { return m_text.c_str(); }
    void setAlignment(CCTextAlignment alignment);
    // 0 or less: automatic width, no wrapping.
    void setWidth(float width);
    void setLineBreakWithoutSpace(bool breakInsideWords);
    // Extra space between neighbouring glyphs.
    void setTracking(int tracking);
    int getTracking() const { return m_options.tracking; }
    unsigned int getLineCount() const { return m_lineCount; }

    void setColor(const ccColor3B& color) override;
    void setOpacity(unsigned char opacity) override;

private:
    void updateLabel();
    CCSprite* glyphSprite(size_t index);

    std::shared_ptr<const CCBMFontConfiguration> m_font;
    CCTexture2D* m_texture = nullptr;
    CCPoint m_imageOffset;
    std::string m_text;
    CCBMFontLayout::Options m_options;
    std::vector<CCSprite*> m_glyphs;
    unsigned int m_lineCount = 0;
};

} // namespace cocos2d
