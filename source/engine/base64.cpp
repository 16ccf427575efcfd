/*
 * Converts between bytes and base64 text in groups of three bytes and four characters. Each
 * direction checks the input and the result's size first, allocates once, then works through the
 * groups. *out is nulled at the start and set only after the last group, so a failed call never
 * leaves a partial result behind.
 */
#include "base64.h"

#include "DebugLog.h"

#include <climits>
#include <cstdlib>

namespace cocos2d {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, or -1.
int sextetOf(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
}

// Decodes one group of four characters into up to three bytes; the last group
// may end in one or two '='. Returns the byte count, or -1.
int decodeGroup(const unsigned char* group, bool last, unsigned char* bytes) {
    // Padding counts only in the last group; elsewhere, or as in "AB=C", the '=' reaches sextetOf
    // and fails the decode. "TWE=" has padding 1: 19, 22, 4 and 0 join to 0x4D6100, and the first
    // two bytes, "Ma", count.
    int padding = (last && group[3] == '=') ? (group[2] == '=' ? 2 : 1) : 0;
    unsigned int bits = 0;
    for (int i = 0; i < 4; ++i) {
        int sextet = i < 4 - padding ? sextetOf(group[i]) : 0;
        if (sextet < 0) return -1;
        bits = bits << 6 | static_cast<unsigned int>(sextet);
    }
    bytes[0] = static_cast<unsigned char>(bits >> 16);
    bytes[1] = static_cast<unsigned char>(bits >> 8);
    bytes[2] = static_cast<unsigned char>(bits);
    return 3 - padding;
}

int failDecode(unsigned char* buffer, unsigned char** out, const char* reason) {
    debugLog("[base64] - decode failed: %s", reason);
    std::free(buffer);
    *out = nullptr;
    return 0;
}

} // namespace

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    if (!out) return 0;
    *out = nullptr;
    if (!in && inLength > 0) return failDecode(nullptr, out, "no input");
    if (inLength % 4 != 0) return failDecode(nullptr, out, "length is not a multiple of four");
    if (inLength / 4 * 3 > INT_MAX) return failDecode(nullptr, out, "input too long");
    // decodeGroup writes three bytes even for a padded group, so the buffer has room for full
    // groups plus the closing zero.
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(inLength / 4 * 3 + 1));
    if (!buffer) return failDecode(nullptr, out, "out of memory");
    unsigned int length = 0;
    for (unsigned int at = 0; at < inLength; at += 4) {
        int decoded = decodeGroup(in + at, at + 4 == inLength, buffer + length);
        if (decoded < 0) return failDecode(buffer, out, "invalid character");
        length += static_cast<unsigned int>(decoded);
    }
    buffer[length] = 0;
    *out = buffer;
    return static_cast<int>(length);
}

int base64Encode(const unsigned char* in, unsigned int inLength, char** out) {
    if (!out) return 0;
    *out = nullptr;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters. The ull widens the sum, so
    // a length near the unsigned limit cannot wrap.
    unsigned long long textLength = (inLength + 2ull) / 3 * 4;
    if ((!in && inLength > 0) || textLength > INT_MAX) {
        debugLog("[base64] - encode refused %u bytes", inLength);
        return 0;
    }
    char* text = static_cast<char*>(std::malloc(static_cast<size_t>(textLength) + 1));
    if (!text) return 0;
    char* next = text;
    for (unsigned int at = 0; at < inLength; at += 3) {
        unsigned int available = inLength - at < 3 ? inLength - at : 3;
        unsigned int bits = static_cast<unsigned int>(in[at]) << 16;
        if (available > 1) bits |= static_cast<unsigned int>(in[at + 1]) << 8;
        if (available > 2) bits |= in[at + 2];
        // n bytes fill n + 1 characters and the rest is '='. The single byte 'M' (0x4D) gives
        // sextets 19 and 16, so "TQ==".
        for (unsigned int i = 0; i < 4; ++i)
            *next++ = i <= available ? kAlphabet[(bits >> (18 - 6 * i)) & 63] : '=';
    }
    *next = 0;
    *out = text;
    return static_cast<int>(textLength);
}

} // namespace cocos2d
