// The view's page protocol: which tab stores into the document and which loads, and when.

#include "shell/CommandIds.h"
#include "shell/InsertRowsPlan.h"
#include "shell/PageProtocol.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// Records what the protocol asks of the view, as "S1" (store page 1) and "L2" (load page 2).
class RecordingHost : public PageHost {
public:
    bool HasSheet() const override { return sheet; }
    void StorePage(int page) override { calls.push_back("S" + std::to_string(page)); }
    void LoadPage(int page) override { calls.push_back("L" + std::to_string(page)); }

    bool sheet = true;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(PageProtocol, TabSwitchesStoreOnlyTheProjectTabAndLoadTheNewTab) {
    RecordingHost host;
    PageProtocol protocol(host);
    EXPECT_EQ(protocol.ActivePage(), 1);

    // Project -> Sample: the project lines reach the document before the Sample tab loads.
    EXPECT_EQ(protocol.OnPageNotify(2, 0), 0);
    EXPECT_EQ(host.calls, (Calls{"S1", "L2"}));
    EXPECT_EQ(protocol.ActivePage(), 2);

    // Sample -> Analysis stores nothing at the switch: the Sample tab stored after each edit.
    host.calls.clear();
    protocol.OnPageNotify(3, 0);
    EXPECT_EQ(host.calls, (Calls{"L3"}));

    // The same tab reporting again does nothing.
    host.calls.clear();
    protocol.OnPageNotify(3, 0);
    EXPECT_TRUE(host.calls.empty());

    // Analysis -> Project -> Preview.
    protocol.OnPageNotify(1, 0);
    protocol.OnPageNotify(4, 0);
    EXPECT_EQ(host.calls, (Calls{"L1", "S1", "L4"}));
}

TEST(PageProtocol, ChangeReportsStoreTheActiveTab) {
    struct Case {
        int active;
        Calls expected;
    };
    // A change report is (0, 1). On the Project tab it stores twice (once as "leaving", once as
    // asked); storing is idempotent, and the active tab does not change.
    for (const Case& c :
         {Case{1, {"S1", "S1"}}, Case{2, {"S2"}}, Case{3, {"S3"}}, Case{4, {"S4"}}}) {
        RecordingHost host;
        PageProtocol protocol(host);
        protocol.OnPageNotify(c.active, 0);
        host.calls.clear();
        protocol.OnPageNotify(0, 1);
        EXPECT_EQ(host.calls, c.expected) << "active " << c.active;
        EXPECT_EQ(protocol.ActivePage(), c.active);
    }
}

TEST(PageProtocol, NothingReachesPagesWithoutASheet) {
    RecordingHost host;
    host.sheet = false;
    PageProtocol protocol(host);
    protocol.OnPageNotify(2, 1);
    protocol.StoreActivePage();
    protocol.LoadActivePage();
    EXPECT_TRUE(host.calls.empty());
    // The active page still follows the reports, so a sheet built later starts consistent.
    EXPECT_EQ(protocol.ActivePage(), 2);
}

TEST(PageProtocol, EditCommandsOnlyOnTheTableTabs) {
    const int tableCommands[] = {cmd::kEditCopy,   cmd::kEditCut,     cmd::kEditPaste,
                                 cmd::kEditFind,   cmd::kEditReplace, cmd::kEditRepeat,
                                 cmd::kInsertRows, cmd::kDeleteRows,  cmd::kRefreshPage};
    const int alwaysOn[] = {cmd::kFileNew,         cmd::kFileOpen,          cmd::kFileSave,
                            cmd::kFileSaveAs,      cmd::kFilePrint,         cmd::kFilePrintPreview,
                            cmd::kFilePrintSetup,  cmd::kAppAbout,          cmd::kOptions,
                            cmd::kEditSampleGroup, cmd::kEditAnalysisGroup, cmd::kHelpFinder};
    // Undo and Redo are the view's history's to allow, never the tabs'.
    const int neverOn[] = {cmd::kEditUndo, cmd::kEditRedo, cmd::kNextPane, cmd::kPrevPane};
    for (bool sheet : {true, false}) {
        for (int page = 1; page <= 4; ++page) {
            RecordingHost host;
            host.sheet = sheet;
            PageProtocol protocol(host);
            protocol.OnPageNotify(page, 0);
            bool table = sheet && (page == 2 || page == 3);
            for (int id : tableCommands) {
                EXPECT_EQ(protocol.IsCommandEnabled(id), table) << id << " page " << page;
            }
            for (int id : alwaysOn) {
                EXPECT_TRUE(protocol.IsCommandEnabled(id)) << id;
            }
            for (int id : neverOn) {
                EXPECT_FALSE(protocol.IsCommandEnabled(id)) << id;
            }
        }
    }
}

TEST(InsertRowsPlan, SelectionOrEnd) {
    struct Case {
        bool selection;
        int top, bottom, rowTotal;
        int at, count;
    };
    const Case cases[] = {
        {true, 5, 7, 100, 5, 3},     // rows 5 to 7 selected: three rows before row 5
        {true, 4, 4, 100, 4, 1},     // one current cell
        {false, 0, 0, 100, 101, 1},  // no selection: one row after the last
        {false, 0, 0, 0, 1, 1},      // an empty table
        {true, 0, 2, 100, 1, 3},     // a range from the title row inserts before row 1
    };
    for (const Case& c : cases) {
        InsertRowsPlan plan = InsertRowsPlan::For(c.selection, c.top, c.bottom, c.rowTotal);
        EXPECT_EQ(plan.at, c.at) << c.top << ".." << c.bottom;
        EXPECT_EQ(plan.count, c.count) << c.top << ".." << c.bottom;
    }
}

}  // namespace
}  // namespace vintrel
