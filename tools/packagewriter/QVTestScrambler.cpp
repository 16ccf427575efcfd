/*
 * Scrambles key names and passwords by XOR with a repeating key, so applying the same key again
 * restores the bytes. The password is also base64 encoded to make it text.
 */
#include "packagewriter/QVTestScrambler.h"

#include "QVPackageSecrets.h"
#include "base64.h"
#include "model/store/QVKeysPack.h"

#include <cstdlib>

std::vector<unsigned char> scrambleKeysPack(const std::vector<std::string>& names,
                                            const std::string& userId) {
    const QVKeysPackKey key = makeKeysPackKey(userId);
    std::vector<unsigned char> bytes;
    for (const std::string& name : names) {
        // The key position follows the whole output and does not restart per name: for "ab" and
        // "c", the second name starts at key byte 3.
        for (char c : name + "\n")
            bytes.push_back(static_cast<unsigned char>(c) ^ key[bytes.size() % key.size()]);
    }
    return bytes;
}

std::string packagePasswordText(const std::string& password) {
    std::vector<unsigned char> scrambled(password.begin(), password.end());
    for (std::size_t i = 0; i < scrambled.size(); ++i)
        scrambled[i] ^= kPasswordTable[i % sizeof kPasswordTable];
    char* encoded = nullptr;
    const int length =
        cocos2d::base64Encode(scrambled.data(), static_cast<unsigned int>(scrambled.size()), &encoded);
    std::string text(encoded ? encoded : "", length > 0 ? static_cast<std::size_t>(length) : 0);
    // The encoder allocates the buffer, so it is freed once the text is copied.
    std::free(encoded);
    return text;
}
