/*
 * Recovers the password by decoding the base64 text and XORing each byte with the password table,
 * which repeats when the password is longer.
 */
#include "model/store/QVArchivePassword.h"

#include "QVPackageSecrets.h"
#include "base64.h"
#include "model/store/QVSecretWipe.h"

#include <cstdlib>

QVArchivePassword::QVArchivePassword(const std::string& passwordText) {
    unsigned char* decoded = nullptr;
    const int size = cocos2d::base64Decode(reinterpret_cast<const unsigned char*>(passwordText.data()),
                                           static_cast<unsigned int>(passwordText.size()), &decoded);
    // A null buffer or a size of zero or less counts as length 0 and leaves the password empty.
    const std::size_t length = decoded && size > 0 ? static_cast<std::size_t>(size) : 0;
    // Sized once before the first character is written, so no growth leaves an unwiped copy
    // behind.
    password.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        password[i] = static_cast<char>(decoded[i] ^ kPasswordTable[i % sizeof kPasswordTable]);
    // Wiping must come before free, which does not clear the memory.
    if (decoded) wipeSecret(decoded, length);
    std::free(decoded);
}

QVArchivePassword::~QVArchivePassword() {
    wipeSecret(password.data(), password.size());
}
