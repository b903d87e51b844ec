// What the Select dialogs decide: Select All as a toggle, picks in the group's order.

#include "groups/SelectPicks.h"

#include <gtest/gtest.h>

namespace vintrel {
namespace {

TEST(SelectPicks, SelectAllTogglesOnlyWhenEveryItemIsSelected) {
    struct Case {
        int selected, items;
        bool selectsEvery;
    };
    const Case cases[] = {{0, 5, true}, {3, 5, true}, {5, 5, false}, {0, 0, true}, {1, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SelectAllSelectsEvery(c.selected, c.items), c.selectsEvery)
            << c.selected << " of " << c.items;
}

TEST(SelectPicks, PicksFollowTheGroupsOrderOnceEach) {
    EXPECT_EQ(PicksInGroupOrder({4, 0, 2}), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(PicksInGroupOrder({3, 3, 1}), (std::vector<int>{1, 3}));
    EXPECT_TRUE(PicksInGroupOrder({}).empty());
}

}  // namespace
}  // namespace vintrel
