// Linked into a test program, this points the application's settings store at a throw-away
// file for the whole run: label layouts built by its tests read and write the label-type
// settings, and they must never reach the user's own settings file. Tests that need a store
// of their own install it over this one and put this one back.

#include "platform/SettingsStore.h"
#include "support/TempDir.h"

#include <memory>

#include <gtest/gtest.h>

namespace vintrel::test {
namespace {

class IsolatedSettings : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<TempDir>();
        store_ = std::make_unique<SettingsStore>(dir_->File("Vintrel.ini"));
        SetAppSettingsStore(store_.get());
    }
    void TearDown() override { SetAppSettingsStore(nullptr); }

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<SettingsStore> store_;
};

[[maybe_unused]] ::testing::Environment* const kIsolated =
    ::testing::AddGlobalTestEnvironment(new IsolatedSettings);

}  // namespace
}  // namespace vintrel::test
