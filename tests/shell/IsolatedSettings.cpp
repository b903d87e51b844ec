// Label layouts built by these tests read and write the label-type settings; keep them in
// a throw-away file, never in the user's own settings.

#include "platform/SettingsStore.h"
#include "support/TempDir.h"

#include <memory>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

class IsolatedSettings : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<test::TempDir>();
        store_ = std::make_unique<SettingsStore>(dir_->File("Vintrel.ini"));
        SetAppSettingsStore(store_.get());
    }
    void TearDown() override { SetAppSettingsStore(nullptr); }

private:
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<SettingsStore> store_;
};

[[maybe_unused]] ::testing::Environment* const kIsolated =
    ::testing::AddGlobalTestEnvironment(new IsolatedSettings);

}  // namespace
}  // namespace vintrel
