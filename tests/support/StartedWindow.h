#pragma once
// A fixture for tests of the real program's window: the application started as the program
// starts it, over an empty settings file of its own, with every message collected. Ended
// (settings written, as File > Exit does) after each test.

#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "shell/qt/CSampleApp.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace vintrel::test {

class StartedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Spit(dir_.File("Vintrel.ini"), "");
        store_ = std::make_unique<SettingsStore>(dir_.File("Vintrel.ini"));
        app_ = std::make_unique<CSampleApp>(*store_);
        ASSERT_EQ(app_->InitInstance({}), -1);
    }
    void TearDown() override { app_->ExitInstance(); }

    TempDir dir_;
    CollectingReporter messages_;
    ScopedReporter scoped_{messages_};
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<CSampleApp> app_;
};

}  // namespace vintrel::test
