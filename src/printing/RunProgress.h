#pragma once
// How a print run tells its caller how far it has got, and how the caller stops it: called
// after each label (drawn or sent as a raw job) with the labels done and the labels of the
// run; answering false stops the run there, between two labels.

#include <cstdint>
#include <functional>

namespace vintrel {

using RunProgress = std::function<bool(uint64_t done, uint64_t total)>;

// Runs long enough to show their progress, with a way to cancel them: more than a few pages,
// or more than a few raw jobs (each label is a spooler job of its own).
inline constexpr uint64_t kProgressPages = 3;
inline constexpr uint64_t kProgressRawLabels = 10;
inline bool RunShowsProgress(bool raw, uint64_t pages, uint64_t labels) {
    return raw ? labels > kProgressRawLabels : pages > kProgressPages;
}

}  // namespace vintrel
