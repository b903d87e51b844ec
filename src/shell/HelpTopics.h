#pragma once
// Where F1 opens the user guide (doc/guide/index.html): the anchor of the section about the
// active tab, or about the dialog in front. The guide's test checks that every anchor named
// here is in the guide.

#include <string>
#include <vector>

namespace vintrel {

// The section of a tab: 1 Project, 2 Sample, 3 Analysis, 4 Preview; empty for any other.
std::string HelpAnchorForTab(int page);

// The section of a window, given the class names of its widget from the most derived to
// QObject (a namespace prefix is ignored): the first class the guide has a section for.
// Empty when it has none (the guide then opens at its contents).
std::string HelpAnchorForWindow(const std::vector<std::string>& classNames);

// Every anchor the two functions above can answer.
std::vector<std::string> HelpAnchors();

}  // namespace vintrel
