#pragma once
// What the Select dialogs decide about the items the user picks from a group.

#include <vector>

namespace vintrel {

// "Select All" selects every item, unless every item is selected already: then it selects none.
// true: select every item; false: clear the selection.
bool SelectAllSelectsEvery(int selectedCount, int itemCount);

// The picked rows in the group's order, each once, whatever order they were clicked in.
std::vector<int> PicksInGroupOrder(std::vector<int> rows);

}  // namespace vintrel
