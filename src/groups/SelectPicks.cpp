/*
 * Decides what Select All does, and returns the picked rows in ascending order with each row kept
 * once.
 */
#include "groups/SelectPicks.h"

#include <algorithm>

namespace vintrel {

bool SelectAllSelectsEvery(int selectedCount, int itemCount) {
    // With no items this answers true; with 3 of 3 selected it answers false.
    return itemCount == 0 || selectedCount < itemCount;
}

std::vector<int> PicksInGroupOrder(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    // Sorting first puts duplicates side by side, so unique can drop them: {4,1,4} becomes {1,4}.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace vintrel
