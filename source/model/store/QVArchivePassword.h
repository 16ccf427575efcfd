#pragma once

#include <string>

// The archive password, made afresh from the package password text for each
// archive read: the text is base64 of the password XOR-scrambled with the
// configured password table. The password and every buffer that held it are
// wiped, never logged. Empty when the text decodes to nothing.
class QVArchivePassword {
public:
    explicit QVArchivePassword(const std::string& passwordText);
    ~QVArchivePassword();

    QVArchivePassword(const QVArchivePassword&) = delete;
    QVArchivePassword& operator=(const QVArchivePassword&) = delete;

    const std::string& text() const { return password; }

private:
    std::string password;
};
