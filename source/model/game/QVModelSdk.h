#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeStringMap.h"
#include "model/QVModelClass.h"

#include <map>
#include <string>

// One advertising or service network the game was set up for: its group,
// network and platform, the ad formats it delivers and the settings its
// initialisation needs.
class QVModelSdk : public QVModelClass<QVModelSdk, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelSdk";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    QVModelSdk(const QVModelSdk& source) : QVModelClass(source) {}

    std::string getGroupId() const { return mGroupId->value(); }
    std::string getSdkId() const { return mSdkId->value(); }
    std::string getPlatform() const { return mPlatform->value(); }

    // True when an item of the comma-separated "SupportedFormats" begins with
    // the format. Items are not trimmed, and a mismatch on a comma skips the
    // item after it as well.
    bool supportsFormat(std::string format) const;
    // The fields, then the integrator arguments, each announced on standard
    // output; a key in both keeps its field value.
    std::map<std::string, std::string> buildInitArguments() const;

private:
    QVAttributeSlot<QVAttributeString> mGroupId{this, "GroupId"};
    QVAttributeSlot<QVAttributeString> mSdkId{this, "SdkId"};
    QVAttributeSlot<QVAttributeString> mDisplayName{this, "DisplayName"};
    QVAttributeSlot<QVAttributeString> mPlatform{this, "Platform"};
    QVAttributeSlot<QVAttributeString> mSupportedFormats{this, "SupportedFormats"};
    QVAttributeSlot<QVAttributeString> mResourceStrings{this, "ResourceStrings"};
    QVAttributeSlot<QVAttributeString> mPrivacyPolicyUrl{this, "PrivacyPolicyUrl"};
    QVAttributeSlot<QVAttributeStringMap> mFieldMap{this, "FieldMap"};
    QVAttributeSlot<QVAttributeStringMap> mIntegratorArgMap{this, "IntegratorArgMap"};
    QVAttributeSlot<QVAttributeBool> mIsWrapperOnly{this, "IsWrapperOnly"};
};
