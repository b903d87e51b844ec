#pragma once

namespace vintrel {

// Selects one of the two group libraries. The values are the ones the dialogs were built
// with and must stay as they are.
enum class GroupKind { AnalyteLibrary = 0, SampleLibrary = 1 };

}  // namespace vintrel
