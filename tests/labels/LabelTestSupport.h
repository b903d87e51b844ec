#pragma once
// Label layouts read and write the settings store; these keep every test of this folder
// away from the user's own settings file.

#include "platform/SettingsStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace vintrel::test {

// A fresh, empty settings file installed as the application's store for one scope; the
// store in force before comes back afterwards.
class ScopedSettings {
public:
    ScopedSettings() : store_(dir_.File("Vintrel.ini")), previous_(&AppSettingsStore()) {
        SetAppSettingsStore(&store_);
    }
    explicit ScopedSettings(const std::string& fileText)
        : store_(WriteFirst(dir_, fileText)), previous_(&AppSettingsStore()) {
        SetAppSettingsStore(&store_);
    }
    ~ScopedSettings() { SetAppSettingsStore(previous_); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    SettingsStore& Store() { return store_; }
    std::string Path() const { return dir_.File("Vintrel.ini"); }

private:
    static std::string WriteFirst(const TempDir& dir, const std::string& text);

    TempDir dir_;
    SettingsStore store_;
    SettingsStore* previous_;
};

// Bytes from hex pairs separated by blanks: "1B 40 0D".
std::string Hex(const std::string& pairs);
// Bytes as hex pairs, for readable failure messages.
std::string ToHex(const std::string& bytes);

}  // namespace vintrel::test
