#pragma once

#include "model/objects/QVModelObjectButton.h"
#include "player/screens/QVPScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A plain screen on the stored screen model of a key: its objects made, its
// buttons bound and its updates scheduled. It keeps every link it is asked
// to follow and may run a test's action on each.
class TestScreen : public QVPScreen {
public:
    using Link = std::function<void(TestScreen& screen, const std::shared_ptr<QVModelObjectButton>& model)>;

    // A new autoreleased screen; null when init fails.
    static TestScreen* create(const std::string& key, bool createObjects = true) {
        auto* screen = new TestScreen();
        if (!screen->loadObjects(key, createObjects) || !screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        screen->scheduleUpdate();
        return screen;
    }

    void followLink(const std::shared_ptr<QVModelObjectButton>& model) override {
        links.push_back(model);
        if (onLink) onLink(*this, model);
    }

    std::vector<std::shared_ptr<QVModelObjectButton>> links;
    Link onLink;

private:
    TestScreen() = default;
};
