#pragma once

#include "player/desktop/QVPProcessEntry.h"

#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/game/QVModelGeneralSettings.h"
#include "player/QVPAppDelegate.h"
#include "support/model/PackageTest.h"

#include "CCDictionary.h"
#include "CCEGLView.h"
#include "CCString.h"
#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"

#include <string>
#include <utility>

// A landscape game "Entry Test" ready to be written beside the executable (the
// resource root), its saves in a folder of their own, and the entry of the
// process with its delegate.
class ProcessEntryTest : public PackageTest {
protected:
    ProcessEntryTest() {
        controller.reset();
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("5", true);
        settings->attribute<QVAttributeString>("Application Name")->setValue("Entry Test", true);
        settings->attribute<QVAttributeUInt>("Last ID")->setValue(10, true);
        cocos2d::CCDictionary* orientation = cocos2d::CCDictionary::create();
        orientation->setObject(cocos2d::CCString::create("1"), "value");
        settings->attribute("Orientation")->loadFromDictionary(orientation);
        game.addPacks("QVModelGeneralSettings.0", {settings});
        controller.reset();
    }
    ~ProcessEntryTest() override { cocos2d::CCUserDefault::setGameName(""); }

    // The exit status and what was logged.
    std::pair<int, std::string> runEntry() {
        testing::internal::CaptureStderr();
        const int status = entry.run();
        return {status, testing::internal::GetCapturedStderr()};
    }

    static cocos2d::DesktopWindow* window() { return cocos2d::CCEGLView::sharedOpenGLView()->getWindow(); }

    TemporaryFolder saves;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", saves.path().string()};
    QVTestGamePackage game{"5"};
    QVPAppDelegate delegate;
    QVPProcessEntry entry{delegate};
};
