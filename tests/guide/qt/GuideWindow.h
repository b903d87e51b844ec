#pragma once
// The real main window with a copy of the example project and its group library, on settings
// of its own: what the guide's pictures show and what F1 is tried in.

#include "platform/SettingsStore.h"
#include "shell/CommandLine.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSampleApp.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace vintrel::test {

class GuideWindow : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(VINTREL_SOURCE_DIR "/examples", dir_.Path(), fs::copy_options::recursive);
        const std::string groups = dir_.File("groups");
        Spit(dir_.File("Vintrel.ini"), "[Settings]\nSampleDir=" + groups +
                                           "\nAnalyteDir=" + groups +
                                           "\nProjectDir=" + dir_.Path() + "\nSummary=1\n");
        store_ = std::make_unique<SettingsStore>(dir_.File("Vintrel.ini"));
        app_ = std::make_unique<CSampleApp>(*store_);
        CommandLine line;
        line.action = CommandLine::Action::Open;
        line.file = dir_.File("demo.prj");
        ASSERT_EQ(app_->InitInstance(line), -1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app_->Frame()));
    }
    void TearDown() override {
        if (app_) {
            app_->ExitInstance();
        }
    }

    CMainFrame& Frame() { return *app_->Frame(); }

    TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<CSampleApp> app_;
};

}  // namespace vintrel::test
