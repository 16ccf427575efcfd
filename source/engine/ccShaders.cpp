/*
 * Holds the GLSL text of the built-in vertex and fragment pairs, which differ in where a pixel's
 * colour comes from: a uniform, a texture tinted by a uniform or per vertex, or a vertex colour
 * masked by texture alpha. The vertex sources use CC_MVPMatrix without declaring it, so they
 * compile only after the program has added its declaration.
 */
#include "ccShaders.h"

namespace cocos2d {

const char* const ccPosition_uColor_vert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
varying lowp vec4 v_fragmentColor;

void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = u_color;
}
)";

const char* const ccPosition_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;

void main() {
    gl_FragColor = v_fragmentColor;
}
)";

const char* const ccPositionTexture_uColor_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;

void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// The tint scales all four channels: a texel (1, 0.5, 0, 1) under u_color (0.5, 1, 1, 0.5) gives
// (0.5, 0.5, 0, 0.5).
const char* const ccPositionTexture_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
uniform vec4 u_color;
uniform sampler2D CC_Texture0;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

// Sprites, labels, particles and the mirror's A8 variant share this one.
const char* const ccPositionTextureColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const ccPositionTextureColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;

void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// The same pointer, not a copy: an edit to the shared text changes both programs.
const char* const ccPositionTextureA8Color_vert = ccPositionTextureColor_vert;

// Takes only alpha from the texture, because an alpha-only texture samples with black rgb. Colour
// (1, 0.5, 0, 0.8) over texel alpha 0.5 gives (1, 0.5, 0, 0.4).
const char* const ccPositionTextureA8Color_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;

void main() {
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

} // namespace cocos2d
