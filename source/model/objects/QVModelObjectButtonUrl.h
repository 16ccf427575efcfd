/*
 * Adds a link to the button, and a second type that keeps the same link under another title
 * together with a page id. The link lives in one attribute of the base type, so getUrl works for
 * both.
 */
#pragma once

#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectButton.h"

#include <string>

// A button that opens a web link; the model only holds the link.
class QVModelObjectButtonUrl : public QVModelClass<QVModelObjectButtonUrl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonUrl";
    static constexpr const char* kDefaultName = "Url Button";

    using QVModelClass::QVModelClass;
    QVModelObjectButtonUrl(const QVModelObjectButtonUrl& source) : QVModelClass(source) {}

    const std::string& getUrl() const { return mUrl->value(); }

protected:
    // Renames "URL" with a notice, or binds the copy's again.
    void retitleUrl(const std::string& title) { mUrl.retitle(*this, title, false); }

private:
    QVAttributeSlot<QVAttributeString> mUrl{this, "URL"};
};

// A link to a social-network page.
class QVModelObjectButtonFacebook : public QVModelClass<QVModelObjectButtonFacebook, QVModelObjectButtonUrl> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonFacebook";
    static constexpr const char* kDefaultName = "Facebook Button";

    explicit QVModelObjectButtonFacebook(const std::string& name) : QVModelClass(name) { retitleUrl(kUrlTitle); }
    // The base copy constructor binds the link under "URL", so the new title must be applied again
    // for a copy.
    QVModelObjectButtonFacebook(const QVModelObjectButtonFacebook& source) : QVModelClass(source) {
        retitleUrl(kUrlTitle);
    }

    // Separate from the link: neither value is derived from the other here.
    const std::string& getFacebookId() const { return mFacebookId->value(); }

private:
    static constexpr const char* kUrlTitle = "Facebook URL";

    QVAttributeSlot<QVAttributeString> mFacebookId{this, "Facebook ID"};
};
