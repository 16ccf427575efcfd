#pragma once

#include "CCFileSource.h"
#include "model/store/QVArchiveReader.h"

#include <mutex>
#include <string>

// The game package as a read-only file tree for the file utility: mounted at
// "data/", a media path such as "data/images/QVModelSprite_7.png" reads the
// package entry "images/QVModelSprite_7.png". The archive password is made
// from the package password text for each read, as for every archive read.
class QVArchiveFileSource : public cocos2d::CCFileSource {
public:
    // Opens the package; raises the archive reader's errors.
    QVArchiveFileSource(const std::string& archivePath, const std::string& passwordText);

    bool exists(const std::string& relativePath) override;
    // Null with a log line when the entry is missing, damaged or refused.
    std::unique_ptr<unsigned char[]> read(const std::string& relativePath, unsigned long& size) override;

private:
    std::mutex mutex; // the reader serves one caller at a time
    QVArchiveReader reader;
    const std::string passwordText;
};
