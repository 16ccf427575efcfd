/*
 * Shows a text by laying it out again after each change and fitting a growing pool of sprites to
 * the result. The setters of text, alignment, width, line breaking and tracking store their value
 * and run updateLabel, which asks CCBMFontLayout for glyph positions and glyphSprite for a sprite
 * per glyph. Colour and opacity need no layout and go straight to the pooled sprites. The label
 * holds its own reference on the page texture and on each pooled sprite until it is destroyed.
 */
#include "CCLabelBMFont.h"

#include "CCBMFontConfiguration.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "DebugLog.h"
#include "ccMacros.h"

namespace cocos2d {

CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile, float width,
                                     CCTextAlignment alignment, CCPoint imageOffset) {
    auto* label = new CCLabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment, imageOffset)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

CCLabelBMFont::CCLabelBMFont() = default;

CCLabelBMFont::~CCLabelBMFont() {
    for (CCSprite* glyph : m_glyphs)
        glyph->release();
    CC_SAFE_RELEASE(m_texture);
}

bool CCLabelBMFont::initWithString(const char* text, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset) {
    if (!CCNodeRGBA::init() || !fntFile) return false;
    auto font = CCBMFontConfiguration::configurationForFile(fntFile);
    CCTexture2D* texture =
        font ? CCTextureCache::sharedTextureCache()->addImage(font->getAtlasName()) : nullptr;
    // A failed load returns here, before the label's font, texture and options are touched.
    if (!texture) {
        debugLog("[CCLabelBMFont] - unable to load the font %s", fntFile);
        return false;
    }
    m_font = font;
    // Retained before the old texture is released, so that passing the same texture again cannot
    // destroy it in between.
    texture->retain();
    CC_SAFE_RELEASE(m_texture);
    m_texture = texture;
    m_imageOffset = imageOffset;
    m_options.width = width;
    m_options.alignment = alignment;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setString(text);
    return true;
}

void CCLabelBMFont::setString(const char* text) {
    m_text = text ? text : "";
    updateLabel();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
    m_options.alignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
    m_options.width = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakInsideWords) {
    m_options.lineBreakWithoutSpace = breakInsideWords;
    updateLabel();
}

void CCLabelBMFont::setTracking(int tracking) {
    m_options.tracking = tracking;
    updateLabel();
}

void CCLabelBMFont::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    for (CCSprite* glyph : m_glyphs)
        glyph->setColor(color);
}

void CCLabelBMFont::setOpacity(unsigned char opacity) {
    CCNodeRGBA::setOpacity(opacity);
    for (CCSprite* glyph : m_glyphs)
        glyph->setOpacity(opacity);
}

// Glyph sprites are kept and reused; those the text no longer needs are hidden.
void CCLabelBMFont::updateLabel() {
    // Before a font is loaded the setters only store their values; the layout in initWithString
    // picks them up, though width, alignment and text are replaced by its arguments.
    if (!m_font) return;
    CCBMFontLayout layout(*m_font, m_options);
    layout.layout(m_text);
    const auto& glyphs = layout.getGlyphs();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        CCSprite* sprite = glyphSprite(i);
        const CCRect& rect = glyphs[i].def->rect;
        // The offset shifts the origin only: a glyph at (10, 20) with offset (100, 50) is cut from
        // (110, 70) at its usual size.
        sprite->setTextureRect(CCRect(rect.origin + m_imageOffset, rect.size));
        sprite->setPosition(glyphs[i].position);
        sprite->setVisible(true);
    }
    // After a change from five glyphs to three, sprites 3 and 4 are hidden here and wait for a
    // longer text.
    for (size_t i = glyphs.size(); i < m_glyphs.size(); ++i)
        m_glyphs[i]->setVisible(false);
    m_lineCount = layout.getLineCount();
    setContentSize(layout.getSize());
}

// The index may be at most the pool's size, as in updateLabel's ascending loop; a new sprite then
// lands exactly at that index.
CCSprite* CCLabelBMFont::glyphSprite(size_t index) {
    if (index < m_glyphs.size()) return m_glyphs[index];
    CCSprite* sprite = CCSprite::createWithTexture(m_texture, CCRect());
    // setColor and setOpacity reach only sprites that exist already, so a new one has to take over
    // the current values here.
    sprite->setColor(getColor());
    sprite->setOpacity(getOpacity());
    addChild(sprite, 0, static_cast<int>(index));
    sprite->retain();
    m_glyphs.push_back(sprite);
    return sprite;
}

} // namespace cocos2d
