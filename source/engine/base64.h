#pragma once

namespace cocos2d {

// Decodes standard padded base64 (length a multiple of four, '=' only at the
// end). On success *out is a malloc'ed buffer the caller frees, with a zero
// byte after the decoded bytes, and the decoded length is returned; empty
// input gives 0 and a buffer holding only that zero byte. Anything else (a
// character outside the alphabet, a broken length or padding, no input)
// gives 0 and a null *out.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

// Encodes with padding into a malloc'ed, zero-terminated text the caller
// frees; returns its length without the zero. Gives 0 and a null *out when
// the input is missing or the text would not fit the return type.
int base64Encode(const unsigned char* in, unsigned int inLength, char** out);

} // namespace cocos2d
