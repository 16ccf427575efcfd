#include "model/store/QVArchivePassword.h"

#include "QVPackageSecrets.h"
#include "model/store/QVSecretWipe.h"

#include <cstdlib>

namespace {

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes padded base64 into a buffer that the caller frees; stops at the
// first character outside the alphabet.
int base64Decode(const unsigned char* in, unsigned int length, unsigned char** out) {
    *out = static_cast<unsigned char*>(std::malloc(length / 4 * 3 + 3));
    if (!*out) return 0;
    int size = 0;
    unsigned int bits = 0;
    int count = 0;
    for (unsigned int i = 0; i < length; ++i) {
        const int value = base64Value(in[i]);
        if (value < 0) break;
        bits = (bits << 6) | static_cast<unsigned int>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            (*out)[size++] = static_cast<unsigned char>(bits >> count);
        }
    }
    return size;
}

} // namespace

QVArchivePassword::QVArchivePassword(const std::string& passwordText) {
    unsigned char* decoded = nullptr;
    const int size = base64Decode(reinterpret_cast<const unsigned char*>(passwordText.data()),
                                  static_cast<unsigned int>(passwordText.size()), &decoded);
    password.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] = static_cast<char>(decoded[i] ^ kPasswordTable[i % sizeof kPasswordTable]);
    if (decoded) wipeSecret(decoded, static_cast<std::size_t>(size > 0 ? size : 0));
    std::free(decoded);
}

QVArchivePassword::~QVArchivePassword() {
    wipeSecret(password.data(), password.size());
}
