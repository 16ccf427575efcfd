#pragma once

#include "support/model/RecordingController.h"
#include "support/model/RecordingListener.h"
#include "support/model/TestModels.h"

#include <gtest/gtest.h>

// A fresh recording controller as the shared one for each test, so ids start
// at 1 and every store notice is seen.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() : controller(*RecordingController::install()) {}
    ~ModelTest() override { delete &controller; }

    RecordingController& controller;
};
