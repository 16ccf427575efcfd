/*
 * Produces the scrambled inputs that tests feed to readers, a keys pack and a package password
 * text. Both XOR the plain bytes with a repeating key; the password is then written as Base64.
 */
#include "support/QVTestScrambler.h"

#include "QVPackageSecrets.h"
#include "model/store/QVKeysPack.h"

std::vector<unsigned char> scrambleKeysPack(const std::vector<std::string>& names,
                                            const std::string& userId) {
    const QVKeysPackKey key = makeKeysPackKey(userId);
    std::vector<unsigned char> bytes;
    for (const std::string& name : names) {
        // The key position follows the whole output, so it runs on across names instead of
        // restarting at each one. Every name, the last included, ends with a newline.
        for (char c : name + "\n")
            bytes.push_back(static_cast<unsigned char>(c) ^ key[bytes.size() % key.size()]);
    }
    return bytes;
}

std::string packagePasswordText(const std::string& password) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    unsigned int bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        bits = (bits << 8) |
               (static_cast<unsigned char>(password[i]) ^ kPasswordTable[i % sizeof kPasswordTable]);
        count += 8;
        // Bits already written stay above count and are masked off by 0x3F; after each byte 0, 2
        // or 4 bits are left over.
        while (count >= 6) {
            count -= 6;
            text += alphabet[(bits >> count) & 0x3F];
        }
    }
    // A single byte leaves 2 bits, shifted up by 4 into a second character, and two equals signs
    // then fill the group of four.
    if (count > 0) text += alphabet[(bits << (6 - count)) & 0x3F];
    while (text.size() % 4 != 0)
        text += '=';
    return text;
}
