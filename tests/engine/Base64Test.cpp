/*
 * Checks the Base64 functions through two helpers that turn their malloc-style buffers into
 * strings and free them. The tests cover padding, all 256 byte values, malformed text and null
 * input. They keep apart two results that both report length 0: an empty text yields a buffer, a
 * refused one yields null.
 */
#include "base64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace cocos2d;

namespace {

// The decoded bytes, or "<null>" when decoding gave no buffer.
std::string decode(const std::string& text, int* length = nullptr) {
    // Starts as a non-null dummy, so "<null>" can only appear if the decoder itself wrote a null
    // pointer.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    int decoded = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<unsigned int>(text.size()), &out);
    if (length) *length = decoded;
    if (!out) return "<null>";
    EXPECT_EQ(out[decoded], 0) << "decoded text is zero-terminated";
    std::string bytes(reinterpret_cast<char*>(out), static_cast<size_t>(decoded));
    std::free(out);
    return bytes;
}

std::string encode(const std::string& bytes) {
    char* out = nullptr;
    int length = base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<unsigned int>(bytes.size()), &out);
    std::string text(out, static_cast<size_t>(length));
    // Holds only if the text is zero-terminated and has no zero byte inside, also for empty input.
    EXPECT_EQ(std::strlen(out), static_cast<size_t>(length));
    std::free(out);
    return text;
}

} // namespace

TEST(Base64, EncodesAndDecodesWithPadding) {
    const struct {
        const char* bytes;
        const char* text;
    } table[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(encode(row.bytes), row.text);
        int length = -1;
        EXPECT_EQ(decode(row.text, &length), row.bytes) << row.text;
        EXPECT_EQ(length, static_cast<int>(std::strlen(row.bytes)));
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    // Counting down puts the high bytes first: 255, 254, 253 split into the six-bit values 63, 63,
    // 59, 61, which are "//79".
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(255 - i);
    const std::string text = encode(bytes);
    EXPECT_EQ(text.substr(0, 8), "//79/Pv6");
    EXPECT_EQ(decode(text), bytes);
}

TEST(Base64, RefusesMalformedTextWithANullBuffer) {
    // The cases mix wrong lengths, characters outside the alphabet and padding that is misplaced
    // or too long.
    const char* malformed[] = {"Zg=",      "Zm9",  "Z",    "Zm9v\n", "Zm 9", "Zm9-",
                               "Zg==Zg==", "=Zg=", "Z===", "====",   "Zm=v", "\xc3\xa9xyz"};
    for (const char* text : malformed) {
        int length = -1;
        EXPECT_EQ(decode(text, &length), "<null>") << text;
        EXPECT_EQ(length, 0) << text;
    }
}

TEST(Base64, EmptyInputReadsNothing) {
    unsigned char* out = nullptr;
    EXPECT_EQ(base64Decode(nullptr, 0, &out), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out[0], 0);
    std::free(out);
    // With a length but no data the decoder must refuse, whereas the zero length above still gave
    // a terminated buffer.
    EXPECT_EQ(base64Decode(nullptr, 8, &out), 0);
    EXPECT_EQ(out, nullptr);
}
