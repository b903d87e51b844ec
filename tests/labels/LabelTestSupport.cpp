#include "LabelTestSupport.h"

#include "support/Files.h"

#include <cstdio>
#include <memory>

namespace vintrel::test {

std::string ScopedSettings::WriteFirst(const TempDir& dir, const std::string& text) {
    Spit(dir.File("Vintrel.ini"), text);
    return dir.File("Vintrel.ini");
}

std::string Hex(const std::string& pairs) {
    std::string out;
    for (size_t i = 0; i < pairs.size();) {
        if (pairs[i] == ' ') {
            ++i;
            continue;
        }
        out += char(std::stoi(pairs.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

std::string ToHex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

namespace {

// Any layout built outside a ScopedSettings still lands in a throw-away file.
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
