#pragma once

// The sources of the built-in shader programs, in GLSL ES 1.00 style. The
// built-in uniforms (CC_PMatrix, CC_MVMatrix, CC_MVPMatrix, CC_Time,
// CC_SinTime, CC_CosTime, CC_Random01) are declared by the program, not here;
// the sampler CC_Texture0 is declared by each fragment source.

namespace cocos2d {

extern const char* const ccPosition_uColor_vert;
extern const char* const ccPosition_uColor_frag;
extern const char* const ccPositionTexture_uColor_vert;
extern const char* const ccPositionTexture_uColor_frag;
extern const char* const ccPositionTextureColor_vert;
extern const char* const ccPositionTextureColor_frag;
extern const char* const ccPositionTextureA8Color_vert;
extern const char* const ccPositionTextureA8Color_frag;

} // namespace cocos2d
