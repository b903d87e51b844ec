// The main window on the offscreen platform: the page protocol through real tab switches, the
// commands greyed per tab, File New rebuilding the tabs, the window rule, saving and opening.
// The tabs here are small stand-ins that log what the view asks of them, so the view's wiring
// is tested apart from the real pages.

#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "project/CSampleDoc.h"
#include "shell/CommandIds.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSampleApp.h"
#include "shell/qt/CSampleView.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/SamplePage.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/BlankCountBox.h"
#include "shell/qt/SampleGridPage.h"
#include "shell/qt/ProjectPage.h"
#include "shell/qt/SamplePropertySheet.h"
#include "shell/qt/GroupCommands.h"
#include "groups/qt/SelectSampleDialog.h"
#include "support/ModalDialogs.h"
#include <QListWidget>
#include "support/Files.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <QAction>
#include <QClipboard>
#include <QMenuBar>
#include <QScreen>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using Log = std::vector<std::string>;

// A tab that logs its loads and stores. The Project stand-in keeps line 1 in an edit box; the
// Sample stand-in has a real table whose rows become the document's samples.
class StandInPage : public SamplePage {
public:
    StandInPage(int number, Log& log) : number_(number), log_(log) {
        auto* layout = new QVBoxLayout(this);
        if (number == kProject) {
            line1 = new QLineEdit(this);
            layout->addWidget(line1);
        } else if (number == kSample || number == kAnalysis) {
            grid = new CSampleGrid(this);
            grid->SetUpColumns();
            layout->addWidget(grid);
            connect(grid, &CItemGrid::storeRequested, this, [this] { emit PageNotify(0, 1); });
        }
    }
    int PageNumber() const override { return number_; }
    void Load(CSampleDoc& doc) override {
        log_.push_back("L" + std::to_string(number_));
        if (line1) {
            line1->setText(QString::fromStdString(doc.GetLine1()));
        }
        if (grid && number_ == kSample) {
            grid->AppendItems(doc.Samples, true);
        }
    }
    void Store(CSampleDoc& doc) override {
        log_.push_back("S" + std::to_string(number_));
        if (line1) {
            doc.SetLine1(line1->text().toStdString());
        }
        if (grid && number_ == kSample) {
            doc.Samples.clear();
            for (int r = 1; r < grid->NextFreeRow(); ++r) {
                if (!grid->ItemName(r).empty()) {
                    doc.Samples.push_back(
                        std::make_unique<CSample>(grid->ItemName(r), grid->ItemSecondText(r)));
                }
            }
            doc.SetModifiedFlag();
        }
    }
    // As the Project tab: line 1 is taken when its box is left.
    bool StorePending(CSampleDoc& doc) const override {
        if (!line1 || line1->text().toStdString() == doc.GetLine1()) {
            return false;
        }
        doc.SetLine1(line1->text().toStdString());
        return true;
    }

    QLineEdit* line1 = nullptr;
    CSampleGrid* grid = nullptr;

private:
    int number_;
    Log& log_;
};

class ShellWindow : public ::testing::Test {
protected:
    void Start(const std::string& ini = "", const CommandLine& line = {}) {
        test::Spit(settingsPath_, ini);
        store_ = std::make_unique<SettingsStore>(settingsPath_);
        app_ = std::make_unique<CSampleApp>(*store_);
        // A file changed under a test (a folder in its place) is written over unless the
        // test asks otherwise.
        app_->GetPrompts().askChangedOnDisk = [](const QString&) { return QMessageBox::Save; };
        app_->GetPrompts().askOpenAnyway = [this](const QString& question, const QString& details) {
            openQuestions_.push_back(question.toStdString() + "\n" + details.toStdString());
            return openAnyway_;
        };
        if (realTabs_) {
            app_->GetPrompts().askSaveChanges = [this](const QString& q) {
                questions_.push_back(q.toStdString());
                return answer_;
            };
            status_ = app_->InitInstance(line);
            return;
        }
        app_->SetSheetBuilder([this](SamplePropertySheet& sheet) {
            const char* titles[] = {"Project", "Sample", "Analysis", "Preview"};
            for (int n = 1; n <= 4; ++n) {
                sheet.AddPage(new StandInPage(n, log_), titles[n - 1]);
            }
            return true;
        });
        app_->GetPrompts().askSaveChanges = [this](const QString& q) {
            questions_.push_back(q.toStdString());
            return answer_;
        };
        status_ = app_->InitInstance(line);
    }
    void TearDown() override {
        if (app_) {
            app_->ExitInstance();
        }
    }
    // Each "changed by another program" question goes into asked and gets answer, both the
    // test's own and read when the question comes.
    void NoteChangedOnDisk(std::vector<std::string>& asked,
                           const QMessageBox::StandardButton& answer) {
        app_->GetPrompts().askChangedOnDisk = [&asked, &answer](const QString& q) {
            asked.push_back(q.toStdString());
            return answer;
        };
    }

    CMainFrame& Frame() { return *app_->Frame(); }
    CSampleView& View() { return *app_->View(); }
    SamplePropertySheet& Sheet() { return *View().Sheet(); }
    StandInPage& Page(int n) { return *static_cast<StandInPage*>(Sheet().Page(n)); }
    void SwitchTo(int n) { Sheet().setCurrentIndex(n - 1); }

    test::TempDir dir_;
    std::string settingsPath_ = dir_.File("Vintrel.ini");
    CollectingReporter messages_;
    ScopedReporter scoped_{messages_};
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<CSampleApp> app_;
    Log log_;
    std::vector<std::string> questions_;
    QMessageBox::StandardButton answer_ = QMessageBox::No;
    std::vector<std::string> openQuestions_;  // "question\ndetails"
    bool openAnyway_ = false;
    int status_ = 0;
    bool realTabs_ = false;
};

TEST_F(ShellWindow, TabSwitchesStoreTheProjectTabOnlyWhenItIsLeft) {
    Start();
    ASSERT_EQ(status_, -1);
    EXPECT_EQ(Sheet().count(), 4);
    EXPECT_EQ(View().ActivePage(), 1);
    EXPECT_EQ(log_, (Log{"L1"}));

    log_.clear();
    Page(1).line1->setText("Acme Site 4");
    EXPECT_EQ(app_->Doc().GetLine1(), "Line 1");  // not yet: the tab is still active
    SwitchTo(2);
    EXPECT_EQ(log_, (Log{"S1", "L2"}));
    EXPECT_EQ(app_->Doc().GetLine1(), "Acme Site 4");
    EXPECT_TRUE(app_->Doc().IsModified());

    log_.clear();
    SwitchTo(3);
    SwitchTo(4);
    EXPECT_EQ(log_, (Log{"L3", "L4"}));
    EXPECT_EQ(View().ActivePage(), 4);
}

TEST_F(ShellWindow, TableCommandsGreyedOnTheProjectAndPreviewTabs) {
    Start();
    const int table[] = {cmd::kEditCopy,    cmd::kEditCut,    cmd::kEditPaste,  cmd::kEditFind,
                         cmd::kEditReplace, cmd::kEditRepeat, cmd::kInsertRows, cmd::kRefreshPage};
    for (int page : {1, 2, 3, 4, 1}) {
        SwitchTo(page);
        bool on = page == 2 || page == 3;
        for (int id : table) {
            ASSERT_NE(Frame().Action(id), nullptr) << id;
            EXPECT_EQ(Frame().Action(id)->isEnabled(), on) << id << " on tab " << page;
        }
        EXPECT_TRUE(Frame().Action(cmd::kFilePrint)->isEnabled());
        EXPECT_TRUE(Frame().Action(cmd::kOptions)->isEnabled());
        EXPECT_FALSE(Frame().Action(cmd::kEditUndo)->isEnabled());
    }
    // The shortcut of a greyed command does nothing either: Ctrl+V on the Project tab leaves
    // the clipboard's text out of the table.
    QApplication::clipboard()->setText("MW-1\tWater\n");
    SwitchTo(1);
    QTest::keySequence(&Frame(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Page(2).grid->ItemName(1), "");
}

TEST_F(ShellWindow, MenusAndToolbarInTheirOrder) {
    Start();
    QStringList menus;
    for (QAction* a : Frame().menuBar()->actions()) {
        menus << a->text();
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Tools", "&Help"}));
    QStringList tools;
    for (QAction* a : Frame().findChild<QToolBar*>("toolbar")->actions()) {
        tools << (a->isSeparator() ? "|" : a->toolTip());
    }
    EXPECT_EQ(tools, (QStringList{"New", "Open", "Save", "Print", "|", "Cut", "Copy", "Paste",
                                  "Insert Row", "|", "About", "Help"}));
    EXPECT_EQ(Frame().Action(cmd::kInsertRows)->statusTip(), "Insert a row");
    EXPECT_EQ(Frame().Action(cmd::kEditCut)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_X),
                                   QKeySequence(Qt::SHIFT | Qt::Key_Delete)}));
    EXPECT_EQ(Frame().windowTitle(), "Untitled[*] - Vintrel");

    // Ctrl+PgDown and Ctrl+PgUp step through the tabs, round the ends.
    QAction* next = Frame().findChild<QAction*>("nextTab");
    QAction* previous = Frame().findChild<QAction*>("previousTab");
    ASSERT_TRUE(next && previous);
    next->trigger();
    EXPECT_EQ(View().ActivePage(), 2);
    previous->trigger();
    previous->trigger();
    EXPECT_EQ(View().ActivePage(), 4);
}

TEST_F(ShellWindow, PasteAndInsertRowsOnTheSampleTab) {
    Start();
    SwitchTo(2);
    StandInPage& samples = Page(2);
    samples.grid->setCurrentIndex(samples.grid->model()->index(0, 0));
    QApplication::clipboard()->setText("MW-1\tWater\nMW-2\tSoil\n");
    Frame().Action(cmd::kEditPaste)->trigger();
    ASSERT_EQ(app_->Doc().Samples.size(), 2u);
    EXPECT_EQ(app_->Doc().Samples[1]->GetName(), "MW-2");

    // Rows 1 and 2 selected: two empty rows before row 1; the document keeps its samples.
    samples.grid->selectionModel()->select(
        QItemSelection(samples.grid->model()->index(0, 0), samples.grid->model()->index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    int rows = samples.grid->RowTotal();
    int next = samples.grid->NextFreeRow();
    Frame().Action(cmd::kInsertRows)->trigger();
    EXPECT_EQ(samples.grid->RowTotal(), rows + 2);
    EXPECT_EQ(samples.grid->NextFreeRow(), next + 2);
    EXPECT_EQ(samples.grid->ItemName(3), "MW-1");
    EXPECT_EQ(app_->Doc().Samples.size(), 2u);
}

TEST_F(ShellWindow, FileNewRebuildsTheTabs) {
    Start();
    SwitchTo(3);
    QPointer<SamplePropertySheet> old = View().Sheet();
    answer_ = QMessageBox::No;
    ASSERT_TRUE(app_->OnFileNew());
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(View().ActivePage(), 1);
    EXPECT_EQ(Sheet().currentIndex(), 0);
    EXPECT_FALSE(Frame().Action(cmd::kEditCopy)->isEnabled());
    EXPECT_TRUE(questions_.empty());  // nothing was changed, so nothing was asked
}

TEST_F(ShellWindow, RealTabsInOrderAndFileNewStartsTheirCountsOver) {
    realTabs_ = true;
    Start();
    QStringList titles;
    for (int i = 0; i < Sheet().count(); ++i) {
        titles << Sheet().tabText(i);
    }
    EXPECT_EQ(titles, (QStringList{"Project", "Sample", "Analysis", "Preview"}));
    ASSERT_NE(View().SamplesPage(), nullptr);
    ASSERT_NE(View().AnalysesPage(), nullptr);

    // Blank counts typed on the tabs reach a print run; a new project starts them at 0.
    SwitchTo(2);
    View().SamplesPage()->BlankBox().SetText("5");
    SwitchTo(3);
    View().AnalysesPage()->BlankBox().SetText("2");
    EXPECT_EQ(View().BlankSamples(), 5u);
    EXPECT_EQ(View().BlankAnalyses(), 2u);
    answer_ = QMessageBox::No;
    ASSERT_TRUE(app_->OnFileNew());
    EXPECT_EQ(View().ActivePage(), 1);
    EXPECT_EQ(View().BlankSamples(), 0u);
    EXPECT_EQ(View().BlankAnalyses(), 0u);
}

TEST_F(ShellWindow, TheRecoveryCopyTakesAProjectBoxStillBeingTypedIn) {
    realTabs_ = true;
    Start();
    auto& project = static_cast<ProjectPage&>(*Sheet().Page(1));
    const std::string copy = app_->Recovery()->Path();
    const std::string line2 = app_->Doc().GetLine2();
    app_->WriteRecovery();  // nothing typed: no copy
    EXPECT_FALSE(std::filesystem::exists(copy));
    project.LineBox(1).setFocus();
    project.LineBox(1).setText("Typed, not left");
    project.SeqStartBox().setText("12x");  // refused when taken: its last value stays, unsaid
    app_->WriteRecovery();
    const std::string kept = test::Slurp(copy);
    EXPECT_NE(kept.find("Typed, not left"), std::string::npos) << kept;
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_EQ(app_->Doc().GetLine2(), line2);  // the document waits for the box to be left
    EXPECT_FALSE(app_->Doc().IsModified());
    EXPECT_EQ(project.LineBox(1).text(), "Typed, not left");
    EXPECT_EQ(project.SeqStartBox().text(), "12x");
}

TEST_F(ShellWindow, TabWithABadValueIsNotLeftNorPrinted) {
    realTabs_ = true;
    Start();
    auto& project = static_cast<ProjectPage&>(*Sheet().Page(1));

    // A start value out of range: leaving its box says so once (not once for the box and
    // again for each store that follows).
    project.SeqStartBox().setText("-5");
    messages_.messages.clear();
    emit project.SeqStartBox().editingFinished();
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_NE(messages_.messages[0].text.find("99999999"), std::string::npos);
    // Every way of leaving the tab says so and stays; each is a user action of its own.
    QCoreApplication::processEvents();
    SwitchTo(2);
    EXPECT_EQ(Sheet().currentIndex(), 0);
    EXPECT_EQ(View().ActivePage(), 1);
    QCoreApplication::processEvents();
    View().StepTab(1);
    EXPECT_EQ(Sheet().currentIndex(), 0);
    QCoreApplication::processEvents();
    QTest::mouseClick(Sheet().tabBar(), Qt::LeftButton, {}, Sheet().tabBar()->tabRect(3).center());
    EXPECT_EQ(Sheet().currentIndex(), 0);
    EXPECT_EQ(messages_.messages.size(), 4u);
    // Print and Save refuse too, with the same message and nothing written.
    messages_.messages.clear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(View().OnFilePrint(WindowPrintMode::Dialog));
    QCoreApplication::processEvents();
    std::string path = dir_.File("site.prj");
    EXPECT_FALSE(app_->DoSave(QString::fromStdString(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(messages_.messages.size(), 2u);
    for (const auto& m : messages_.messages) {
        EXPECT_NE(m.text.find("99999999"), std::string::npos) << m.text;
    }

    // Corrected, the tab is left and its value reaches the document.
    project.SeqStartBox().setText("42");
    messages_.messages.clear();
    SwitchTo(2);
    EXPECT_EQ(View().ActivePage(), 2);
    EXPECT_EQ(app_->Doc().GetSeqStart(), 42);
    EXPECT_TRUE(messages_.messages.empty());

    // The Sample tab's blank count is held the same way; the Analysis tab is not reached.
    View().SamplesPage()->BlankBox().SetText("150");
    QCoreApplication::processEvents();
    SwitchTo(3);
    EXPECT_EQ(View().ActivePage(), 2);
    EXPECT_EQ(Sheet().currentIndex(), 1);
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_NE(messages_.messages[0].text.find("100"), std::string::npos);
    QCoreApplication::processEvents();
    EXPECT_FALSE(View().OnFilePrint(WindowPrintMode::Preview));
    EXPECT_EQ(messages_.messages.size(), 2u);
    View().SamplesPage()->BlankBox().SetText("3");
    SwitchTo(3);
    EXPECT_EQ(View().ActivePage(), 3);
    EXPECT_EQ(View().BlankSamples(), 3u);
}

TEST_F(ShellWindow, OpeningAndBrowsingAProjectLeavesItUnmodified) {
    // What the tabs change as they load is not an edit: today's date and time put into the
    // document (the file has none), options the label type cannot print switched off, a type
    // without a row in the chooser shown as the Test type.
    std::string many = "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 1 1 1001 0 0\r\n100\r\n";
    for (int i = 0; i < 100; ++i) {
        many += "Analysis " + std::to_string(i) + "; HCl; 2;\r\n";
    }
    many += "100\r\n";
    for (int i = 0; i < 100; ++i) {
        many += "MW-" + std::to_string(i) + "; Water;\r\n";
    }
    many += "JRK\r\n";
    const std::string dated =
        "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 1 1 1 7 1 1\r\n1\r\n"
        "VOCs; HCl; 3;\r\n1\r\nMW-1; Water;\r\nJS\r\n";
    const std::string noRow =
        "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 0 0 0 1 0 0\r\n0\r\n0\r\nJS\r\n";
    const std::string demo = test::Slurp(VINTREL_SOURCE_DIR "/examples/demo.prj");
    const std::pair<const char*, std::string> projects[] = {
        {"demo.prj", demo}, {"100 x 100", many}, {"date and time on", dated}, {"type 0", noRow}};
    for (const auto& [name, bytes] : projects) {
        SCOPED_TRACE(name);
        const std::string path = dir_.File("opened.prj");
        test::Spit(path, bytes);
        CommandLine line;
        line.action = CommandLine::Action::Open;
        line.file = path;
        realTabs_ = true;
        questions_.clear();
        Start("", line);
        ASSERT_EQ(status_, -1);
        EXPECT_FALSE(app_->Doc().IsModified());
        for (int page : {2, 3, 4, 1, 4, 2, 1}) {
            SwitchTo(page);
            ASSERT_EQ(View().ActivePage(), page);
            EXPECT_FALSE(app_->Doc().IsModified()) << "after showing tab " << page;
        }
        // Opening it again over itself, and closing: nothing to save, nothing asked.
        ASSERT_TRUE(app_->OpenDocumentFile(QString::fromStdString(path)));
        EXPECT_FALSE(app_->Doc().IsModified());
        Frame().show();
        EXPECT_TRUE(Frame().close());
        EXPECT_TRUE(questions_.empty());
        app_->ExitInstance();
        app_.reset();
    }

    // A new project at start-up (the remembered label type 0 has no row), then File Open.
    realTabs_ = true;
    Start();
    EXPECT_FALSE(app_->Doc().IsModified());
    ASSERT_TRUE(app_->OpenDocumentFile(QString::fromStdString(dir_.File("opened.prj"))));
    EXPECT_TRUE(questions_.empty());
    app_->ExitInstance();
    app_.reset();

    // A real edit after loading still counts.
    CommandLine line;
    line.action = CommandLine::Action::Open;
    line.file = dir_.File("opened.prj");
    Start("", line);
    static_cast<ProjectPage&>(*Sheet().Page(1)).LineBox(0).setText("Another client");
    SwitchTo(2);
    EXPECT_TRUE(app_->Doc().IsModified());
}

TEST_F(ShellWindow, TheFirstFieldHasTheFocusAndATypeWithoutARowAsksNothing) {
    const std::string path = dir_.File("type42.prj");
    test::Spit(path,
               "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 42 0 0 1 0 0\r\n1\r\n"
               "VOCs; HCl; 3;\r\n1\r\nMW-1; Water;\r\nJS\r\n");
    realTabs_ = true;
    Start();
    auto* project = static_cast<ProjectPage*>(Sheet().Page(1));
    EXPECT_EQ(Frame().focusWidget(), &project->LineBox(0));
    app_->GetPrompts().openFileName = [&](const QString&) { return QString::fromStdString(path); };
    ASSERT_TRUE(app_->OnFileOpen());
    project = static_cast<ProjectPage*>(Sheet().Page(1));
    EXPECT_EQ(Frame().focusWidget(), &project->LineBox(0));  // the new tabs too
    for (int page : {4, 2, 3, 1}) {
        SwitchTo(page);
    }
    EXPECT_FALSE(app_->Doc().IsModified());
    EXPECT_FALSE(Frame().isWindowModified());
    app_->OnFileNew();
    EXPECT_TRUE(questions_.empty());
}

TEST_F(ShellWindow, ASelectFromGroupThatAddedNothingAsksNothing) {
    // Held already on main; kept so that it stays so.
    const std::string groups = dir_.File("groups");
    std::filesystem::create_directory(groups);
    test::Spit(groups + "/Wells.sid", "wells\r\nMW-1; Water;\r\n");
    std::string full = "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 0 0 1 0 0\r\n0\r\n100\r\n";
    for (int i = 0; i < 100; ++i) {
        full += "S-" + std::to_string(i) + "; Water;\r\n";
    }
    full += "JS\r\n";
    const std::string path = dir_.File("full.prj");
    test::Spit(path, full);
    CommandLine line;
    line.action = CommandLine::Action::Open;
    line.file = path;
    realTabs_ = true;
    Start("[Settings]\nSampleDir=" + groups + "\n", line);
    ASSERT_EQ(status_, -1);
    SwitchTo(2);
    SampleGridPage& page = *View().SamplesPage();
    // OK with nothing picked, then a pick the full table has no row for.
    for (bool pick : {false, true}) {
        test::WhenShown<SelectSampleDialog>([pick](SelectSampleDialog* d) {
            if (pick) {
                d->ItemList()->item(0)->setSelected(true);
            }
            d->accept();
        });
        GroupCommands::SelectFromGroup(page, app_->Library());
        EXPECT_FALSE(app_->Doc().IsModified()) << pick;
    }
    EXPECT_EQ(messages_.messages.size(), 1u);  // the sample there was no row for
    Frame().show();
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(questions_.empty());
}

// Notes, with each message, whether the main window was on screen when it came.
class WindowWatchingReporter : public Reporter {
public:
    explicit WindowWatchingReporter(std::function<bool()> windowShown)
        : windowShown_(std::move(windowShown)) {}
    void Show(const Message& message) override {
        messages.push_back(message);
        shown.push_back(windowShown_());
    }
    std::vector<Message> messages;
    std::vector<bool> shown;

private:
    std::function<bool()> windowShown_;
};

TEST_F(ShellWindow, SettingsThatCannotBeWrittenAreReportedOnceOverTheWindow) {
    WindowWatchingReporter watch([this] { return app_ && app_->Frame() && Frame().isVisible(); });
    ScopedReporter scoped(watch);

    // The settings file's folder is a file: no write can succeed.
    test::Spit(dir_.File("folder"), "");
    settingsPath_ = dir_.File("folder") + "/Vintrel.ini";
    store_ = std::make_unique<SettingsStore>(settingsPath_);
    app_ = std::make_unique<CSampleApp>(*store_);
    ASSERT_EQ(app_->InitInstance({}), -1);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(store_->WriteString("Calibration\\PDF", "OffsetX", "0.10"));
    EXPECT_FALSE(store_->WriteInt("Settings", "Resizable", 1));
    app_->Settings().DefaultLine1 = "Changed";
    app_->ExitInstance();
    ASSERT_EQ(watch.messages.size(), 1u);
    EXPECT_TRUE(watch.shown[0]);
    EXPECT_NE(watch.messages[0].text.find(settingsPath_ + ": Not a directory"), std::string::npos)
        << watch.messages[0].text;
    // The store keeps what was written for the rest of the run.
    EXPECT_EQ(store_->GetString("Calibration\\PDF", "OffsetX", ""), "0.10");
    app_.reset();

    // A file refused as it is read is told once the window is up, not before it.
    watch.messages.clear();
    watch.shown.clear();
    settingsPath_ = dir_.File("Vintrel.ini");
    test::Spit(settingsPath_, "Version 3.0.1\r\nnot settings\r\n");
    store_ = std::make_unique<SettingsStore>(settingsPath_);
    app_ = std::make_unique<CSampleApp>(*store_);
    ASSERT_EQ(app_->InitInstance({}), -1);
    ASSERT_EQ(watch.messages.size(), 1u);
    EXPECT_TRUE(watch.shown[0]);
    EXPECT_NE(watch.messages[0].text.find(settingsPath_), std::string::npos);
    app_->ExitInstance();
    EXPECT_EQ(watch.messages.size(), 1u);
    EXPECT_EQ(test::Slurp(settingsPath_), "Version 3.0.1\r\nnot settings\r\n");
}

TEST_F(ShellWindow, UnsavedChangesAreAskedAbout) {
    Start();
    Page(1).line1->setText("Changed");
    answer_ = QMessageBox::Cancel;
    EXPECT_FALSE(app_->OnFileNew());
    EXPECT_EQ(questions_, (std::vector<std::string>{"Save changes to Untitled?"}));
    EXPECT_EQ(app_->Doc().GetLine1(), "Changed");

    // Yes with a save that goes through: the project is written, then replaced.
    std::string path = dir_.File("site.prj");
    app_->GetPrompts().saveFileName = [&](const QString&) { return QString::fromStdString(path); };
    answer_ = QMessageBox::Yes;
    EXPECT_TRUE(app_->OnFileNew());
    EXPECT_NE(test::Slurp(path).find("Changed"), std::string::npos);
    EXPECT_EQ(app_->Doc().GetLine1(), "Line 1");
}

TEST_F(ShellWindow, SaveThatCannotBeWrittenKeepsTheWork) {
    Start();
    std::string path = dir_.File("site.prj");
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(path)));
    EXPECT_EQ(Frame().windowTitle(), "site.prj[*] - Vintrel");
    EXPECT_FALSE(Frame().isWindowModified());
    ASSERT_EQ(Frame().RecentFileActions().size(), 1u);

    Page(1).line1->setText("Unsaved work");
    // The file's place is taken by a folder: the save cannot replace it.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(app_->OnFileSave());
    EXPECT_TRUE(app_->Doc().IsModified());
    EXPECT_EQ(app_->Doc().FilePath, path);
    EXPECT_EQ(Page(1).line1->text(), "Unsaved work");
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_NE(messages_.messages[0].text.find("could not be saved"), std::string::npos);
    EXPECT_NE(messages_.messages[0].text.find(path), std::string::npos);

    // Closing still asks, and Cancel keeps the window open.
    answer_ = QMessageBox::Cancel;
    Frame().show();
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(ShellWindow, AProjectWithMoreRecordsThanTheTablesRowsKeepsEveryOne) {
    // The tables start with 100 rows; a project that brings more gives them the rows it
    // needs, without a message per record, and saving writes every record back.
    std::string bytes = "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 0 0 1 0 0\r\n120\r\n";
    for (int i = 1; i <= 120; ++i) {
        bytes += "Analysis " + std::to_string(i) + "; HCl; 2;\r\n";
    }
    bytes += "150\r\n";
    for (int i = 1; i <= 150; ++i) {
        bytes += "MW-" + std::to_string(i) + "; Water;\r\n";
    }
    bytes += "JS\r\n";
    const std::string path = dir_.File("big.prj");
    test::Spit(path, bytes);
    realTabs_ = true;
    Start();
    ASSERT_TRUE(app_->OpenDocumentFile(QString::fromStdString(path)));
    for (int page : {2, 3, 1}) {
        SwitchTo(page);
    }
    EXPECT_EQ(View().SamplesPage()->Grid().RowTotal(), 150);
    EXPECT_EQ(View().AnalysesPage()->Grid().RowTotal(), 120);
    EXPECT_TRUE(messages_.messages.empty()) << messages_.messages.front().text;
    // An edit on the Sample tab stores the whole table into the document.
    SwitchTo(2);
    View().SamplesPage()->Grid().Table().EnterText(150, 2, "Soil", nullptr);
    emit View().SamplesPage()->Grid().storeRequested();
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(path)));
    CSampleDoc saved(app_->Settings());
    std::string error;
    ASSERT_TRUE(saved.ReadProject(path, error)) << error;
    ASSERT_EQ(saved.Samples.size(), 150u);
    ASSERT_EQ(saved.Analyses.size(), 120u);
    EXPECT_EQ(saved.Samples.back()->GetMatrix(), "Soil");
    EXPECT_EQ(saved.Analyses.back()->GetName(), "Analysis 120");
}

TEST_F(ShellWindow, SavingOverAProjectAnotherProgramChangedAsksFirst) {
    Start();
    std::vector<std::string> asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    NoteChangedOnDisk(asked, answer);
    std::string savedAs = dir_.File("copy.prj");
    app_->GetPrompts().saveFileName = [&](const QString&) {
        return QString::fromStdString(savedAs);
    };
    const std::string path = dir_.File("site.prj");
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(path)));
    Page(1).line1->setText("Mine");
    ASSERT_TRUE(app_->OnFileSave());  // nobody else wrote it: no question
    EXPECT_TRUE(asked.empty());

    // vintrel-batch import-samples adds to it meanwhile.
    const std::string theirs = test::Slurp(path) + "extra";
    test::Spit(path, theirs);
    Page(1).line1->setText("Mine again");
    EXPECT_FALSE(app_->OnFileSave());  // Cancel
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "site.prj was changed by another program since you opened it.");
    EXPECT_EQ(test::Slurp(path), theirs);
    EXPECT_TRUE(app_->Doc().IsModified());

    answer = QMessageBox::SaveAll;  // Save As...: both are kept
    ASSERT_TRUE(app_->OnFileSave());
    EXPECT_EQ(test::Slurp(path), theirs);
    EXPECT_NE(test::Slurp(savedAs).find("Mine again"), std::string::npos);

    answer = QMessageBox::Save;  // Overwrite
    test::Spit(savedAs, "someone else's");
    asked.clear();
    ASSERT_TRUE(app_->OnFileSave());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_NE(test::Slurp(savedAs).find("Mine again"), std::string::npos);
}

// The real vintrel-batch imports into the project while the window has it open: the window's
// next save asks first, and neither Cancel nor Save As... loses the imported samples.
TEST_F(ShellWindow, AnImportByVintrelBatchIsNotLostAtTheWindowsNextSave) {
    Start();
    std::vector<std::string> asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    NoteChangedOnDisk(asked, answer);
    const std::string mine = dir_.File("mine.prj");
    app_->GetPrompts().saveFileName = [&](const QString&) { return QString::fromStdString(mine); };
    const std::string path = dir_.File("site.prj");
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(path)));

    test::Spit(dir_.File("lims.csv"), "LIMS-7,Water\nLIMS-8,Soil\n");
    test::ProcessResult r = test::RunProcess({VINTREL_BATCH, "--settings", dir_.File("batch.ini"),
                                              "import-samples", path, dir_.File("lims.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto samplesIn = [&](const std::string& file) {
        CSampleDoc doc(app_->Settings());
        std::string error;
        EXPECT_TRUE(doc.ReadProject(file, error)) << error;
        std::vector<std::string> names;
        for (const auto& sample : doc.Samples) {
            names.push_back(sample->GetName());
        }
        return names;
    };
    const std::vector<std::string> imported = {"LIMS-7", "LIMS-8"};
    ASSERT_EQ(samplesIn(path), imported);

    Page(1).line1->setText("Mine");
    EXPECT_FALSE(app_->OnFileSave());  // Cancel
    ASSERT_EQ(
        asked,
        (std::vector<std::string>{"site.prj was changed by another program since you opened it."}));
    EXPECT_EQ(samplesIn(path), imported);
    EXPECT_TRUE(app_->Doc().IsModified());

    answer = QMessageBox::SaveAll;  // Save As...: the window's work goes beside it
    ASSERT_TRUE(app_->OnFileSave());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(samplesIn(path), imported);
    CSampleDoc saved(app_->Settings());
    std::string error;
    ASSERT_TRUE(saved.ReadProject(mine, error)) << error;
    EXPECT_EQ(saved.GetLine1(), "Mine");
}

TEST_F(ShellWindow, ASignalKeepsUnsavedWorkInARecoveryCopyOfferedAtTheNextStart) {
    const std::string path = dir_.File("site.prj");
    Start();
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(path)));
    const std::string saved = test::Slurp(path);
    Page(1).line1->setText("Unsaved line");  // still in the Project tab, not yet stored
    app_->OnTerminateSignal();
    // Heard before the event loop runs (as at start-up), the signal still ends the loop once
    // it runs, instead of leaving the program waiting for ever.
    QTimer guard;
    guard.setSingleShot(true);
    bool ended = true;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ended = false;
        QCoreApplication::quit();
    });
    guard.start(10000);
    QApplication::exec();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(questions_.empty());      // nothing asked
    EXPECT_EQ(test::Slurp(path), saved);  // never over the project
    const std::string own = app_->Recovery()->Path();
    EXPECT_EQ(std::filesystem::path(own).parent_path(), dir_.Path());
    const std::string recovered = test::Slurp(own);
    EXPECT_NE(recovered.find("Unsaved line"), std::string::npos);
    const std::string info = test::Slurp(std::filesystem::path(own).replace_extension(".txt"));
    app_->ExitInstance();
    app_.reset();
    ASSERT_TRUE(std::filesystem::exists(own));

    // As a later start finds it: left by a program that is no longer running.
    long dead = 4000000;
    while (::kill(pid_t(dead), 0) == 0 || errno != ESRCH) {
        --dead;
    }
    const std::string copy = dir_.File("Vintrel-recovery-" + std::to_string(dead) + ".prj");
    auto leaveCopy = [&] {
        test::Spit(copy, recovered);
        test::Spit(std::filesystem::path(copy).replace_extension(".txt"), info);
        std::filesystem::remove(own);
        std::filesystem::remove(std::filesystem::path(own).replace_extension(".txt"));
    };
    std::vector<std::string> offered;
    auto startAgain = [&](QMessageBox::StandardButton answer) {
        offered.clear();
        store_ = std::make_unique<SettingsStore>(settingsPath_);
        app_ = std::make_unique<CSampleApp>(*store_);
        app_->GetPrompts().askRecovery = [&offered, answer](const QString& q) {
            offered.push_back(q.toStdString());
            return answer;
        };
        app_->GetPrompts().askSaveChanges = [](const QString&) { return QMessageBox::No; };
        app_->SetSheetBuilder([this](SamplePropertySheet& sheet) {
            for (int n = 1; n <= 4; ++n) {
                sheet.AddPage(new StandInPage(n, log_), "Tab");
            }
            return true;
        });
        ASSERT_EQ(app_->InitInstance({}), -1);
    };
    for (auto answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
        leaveCopy();
        startAgain(answer);
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_NE(offered[0].find("site.prj (" + path + ")"), std::string::npos) << offered[0];
        EXPECT_NE(offered[0].find("was written at 20"), std::string::npos) << offered[0];
        EXPECT_EQ(app_->Doc().GetLine1(), "Line 1");
        app_->ExitInstance();
        app_.reset();
        EXPECT_EQ(std::filesystem::exists(copy), answer == QMessageBox::Cancel);
    }

    leaveCopy();
    startAgain(QMessageBox::Open);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(app_->Doc().GetLine1(), "Unsaved line");
    EXPECT_EQ(app_->Doc().FilePath, path);
    EXPECT_TRUE(app_->Doc().IsModified());
    const std::string mine = app_->Recovery()->Path();
    EXPECT_TRUE(std::filesystem::exists(mine));  // taken over: kept until saved
    EXPECT_FALSE(std::filesystem::exists(copy));
    ASSERT_TRUE(app_->OnFileSave());  // a save ends the recovery copy, with no question
    EXPECT_NE(test::Slurp(path).find("Unsaved line"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(mine));
    app_->WriteRecovery();  // nothing unsaved: no copy
    EXPECT_FALSE(std::filesystem::exists(mine));
    Page(1).line1->setText("Later");
    View().StoreActivePage();
    app_->WriteRecovery();  // what the two-minute timer does
    EXPECT_NE(test::Slurp(mine).find("Later"), std::string::npos);
    // A box still being typed in counts as well: the timer does not wait for it to be left,
    // and the document and the box are left as they are.
    ASSERT_TRUE(app_->OnFileSave());
    EXPECT_FALSE(std::filesystem::exists(mine));
    Page(1).line1->setFocus();
    Page(1).line1->setText("Typed, not left");
    app_->WriteRecovery();
    EXPECT_NE(test::Slurp(mine).find("Typed, not left"), std::string::npos);
    EXPECT_EQ(app_->Doc().GetLine1(), "Later");
    EXPECT_FALSE(app_->Doc().IsModified());
    EXPECT_EQ(Page(1).line1->text(), "Typed, not left");
    EXPECT_TRUE(messages_.messages.empty());
    app_->ExitInstance();  // closed by the user, who chose not to save: nothing to recover
    app_.reset();
    EXPECT_FALSE(std::filesystem::exists(mine));
}

// Edited in the window, ended by a logout, then vintrel-batch imports into the project: the
// recovered project's Save asks, because the copy remembers the file it was based on, and
// Cancel leaves the imported samples in the file.
TEST_F(ShellWindow, ARecoveredProjectAsksBeforeWritingOverWhatWasSavedSinceTheCopy) {
    const std::string path = dir_.File("site.prj");
    Start();
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(path)));
    Page(1).line1->setText("Mine");
    View().StoreActivePage();
    ASSERT_TRUE(app_->WriteRecovery());
    // As a later start finds it: left by a program that is no longer running.
    long dead = 3999990;
    while (::kill(pid_t(dead), 0) == 0 || errno != ESRCH) {
        --dead;
    }
    const std::string own = app_->Recovery()->Path();
    const std::string copy = dir_.File("Vintrel-recovery-" + std::to_string(dead) + ".prj");
    std::filesystem::rename(own, copy);
    std::filesystem::rename(std::filesystem::path(own).replace_extension(".txt"),
                            std::filesystem::path(copy).replace_extension(".txt"));
    app_->ExitInstance();
    app_.reset();

    test::Spit(dir_.File("lims.csv"), "LIMS-7,Water\nLIMS-8,Soil\n");
    test::ProcessResult r = test::RunProcess({VINTREL_BATCH, "--settings", dir_.File("batch.ini"),
                                              "import-samples", path, dir_.File("lims.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string imported = test::Slurp(path);

    store_ = std::make_unique<SettingsStore>(settingsPath_);
    app_ = std::make_unique<CSampleApp>(*store_);
    app_->GetPrompts().askRecovery = [](const QString&) { return QMessageBox::Open; };
    app_->GetPrompts().askSaveChanges = [](const QString&) { return QMessageBox::No; };
    app_->SetSheetBuilder([this](SamplePropertySheet& sheet) {
        for (int n = 1; n <= 4; ++n) {
            sheet.AddPage(new StandInPage(n, log_), "Tab");
        }
        return true;
    });
    ASSERT_EQ(app_->InitInstance({}), -1);
    ASSERT_EQ(app_->Doc().GetLine1(), "Mine");
    std::vector<std::string> asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    NoteChangedOnDisk(asked, answer);
    EXPECT_FALSE(app_->OnFileSave());
    ASSERT_EQ(
        asked,
        (std::vector<std::string>{"site.prj was changed by another program since you opened it."}));
    EXPECT_EQ(test::Slurp(path), imported);
    EXPECT_TRUE(app_->Doc().IsModified());
    answer = QMessageBox::Save;  // Overwrite: the user's choice, asked first
    EXPECT_TRUE(app_->OnFileSave());
    EXPECT_NE(test::Slurp(path).find("Mine"), std::string::npos);
}

TEST_F(ShellWindow, OpenFillsTheTabsAndTheRecentList) {
    std::string path = dir_.File("demo.prj");
    test::Spit(path,
               "Version 3.0.1\r\nA\r\nB\r\nC\r\nD\r\n0 0 9 0 0 1 0 0\r\n0\r\n1\r\nMW-1; "
               "Water;\r\nJS\r\n");
    Start();
    ASSERT_TRUE(app_->OpenDocumentFile(QString::fromStdString(path)));
    EXPECT_EQ(Page(1).line1->text(), "A");
    EXPECT_FALSE(app_->Doc().IsModified());
    EXPECT_EQ(Frame().windowTitle(), "demo.prj[*] - Vintrel");
    SwitchTo(2);
    EXPECT_EQ(Page(2).grid->ItemName(1), "MW-1");

    // A recent project that has gone since: a message, and it leaves the list.
    std::filesystem::remove(path);
    ASSERT_EQ(Frame().RecentFileActions().size(), 1u);
    Frame().RecentFileActions()[0]->trigger();
    EXPECT_EQ(messages_.messages.size(), 1u);
    EXPECT_TRUE(Frame().RecentFileActions().empty());
    EXPECT_EQ(app_->Doc().FilePath, path);  // the open project stays as it was
}

TEST_F(ShellWindow, AFileThatIsNotWhatItSeemsIsToldOnceAndOpensOnlyWhenAsked) {
    // The first bytes of a PNG picture, renamed .prj.
    const std::string png = dir_.File("site.prj");
    test::Spit(png, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0"
                                "\x1f\x15\xc4\x89\0\0\0\rIDATx\x9c",
                                41));
    const std::string utf8 = dir_.File("utf8.prj");
    test::Spit(utf8,
               "Version 3.0.1\r\nSoci\xc3\xa9t\xc3\xa9\r\nB\r\nC\r\nD\r\n0 0 9 0 0 1 0 0\r\n0\r\n"
               "1\r\nMW-1; Water;\r\nJS\r\n");
    Start();
    for (const std::string& path : {png, utf8}) {
        SCOPED_TRACE(path);
        openQuestions_.clear();
        openAnyway_ = false;
        EXPECT_FALSE(app_->OpenDocumentFile(QString::fromStdString(path)));
        ASSERT_EQ(openQuestions_.size(), 1u);
        const std::string& asked = openQuestions_[0];
        EXPECT_NE(asked.find(std::filesystem::path(path).filename().string()), std::string::npos);
        EXPECT_NE(asked.find("\nline "), std::string::npos) << asked;
        // Declined: the project on screen stays, and the reader's own boxes never came.
        EXPECT_TRUE(app_->Doc().FilePath.empty());
        EXPECT_TRUE(messages_.messages.empty());

        openAnyway_ = true;
        EXPECT_TRUE(app_->OpenDocumentFile(QString::fromStdString(path)));
        EXPECT_EQ(openQuestions_.size(), 2u);
        EXPECT_EQ(app_->Doc().FilePath, path);
        EXPECT_TRUE(messages_.messages.empty());
        app_->OnFileNew();
    }
    EXPECT_NE(openQuestions_[0].find("line 2: UTF-8 text"), std::string::npos) << openQuestions_[0];

    // Given on the command line and declined: the program ends as for a file it cannot read.
    app_->ExitInstance();
    app_.reset();
    openQuestions_.clear();
    openAnyway_ = false;
    CommandLine line;
    line.action = CommandLine::Action::Open;
    line.file = png;
    Start("", line);
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(openQuestions_.size(), 1u);
}

TEST_F(ShellWindow, CommandLineProjectThatCannotBeOpenedEndsStartUp) {
    CommandLine line;
    line.action = CommandLine::Action::Open;
    line.file = dir_.File("missing.prj");
    Start("", line);
    EXPECT_EQ(status_, 1);
    EXPECT_FALSE(Frame().isVisible());
}

TEST_F(ShellWindow, FixedWindowOpensCentredAndForgetsItsSize) {
    Start("[Settings]\nResizable=0\nWindowX=800\nWindowY=600\n");
    EXPECT_EQ(Frame().size(), QSize(640, 480));
    EXPECT_EQ(Frame().minimumSize(), Frame().maximumSize());  // no sizing border
    EXPECT_FALSE(Frame().windowFlags() & Qt::WindowMaximizeButtonHint);
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(Frame().pos(), QPoint((screen.width() - 640) / 2, (screen.height() - 480) / 2));
    EXPECT_TRUE(Frame().close());
    app_->ExitInstance();
    app_.reset();
    SettingsStore after(settingsPath_);
    EXPECT_EQ(after.GetInt("Settings", "WindowX", 0), 640);
}

TEST_F(ShellWindow, ResizableWindowRemembersItsSize) {
    Start("[Settings]\nResizable=1\nWindowX=800\nWindowY=600\n");
    EXPECT_EQ(Frame().size(), QSize(800, 600));
    EXPECT_FALSE(Frame().windowFlags() & Qt::WindowMaximizeButtonHint);
    Frame().resize(700, 500);
    EXPECT_TRUE(Frame().close());
    app_->ExitInstance();
    app_.reset();
    SettingsStore after(settingsPath_);
    EXPECT_EQ(after.GetInt("Settings", "WindowX", 0), 700);
    EXPECT_EQ(after.GetInt("Settings", "WindowY", 0), 500);
}

TEST_F(ShellWindow, TheTitleMarksUnsavedChanges) {
    Start();
    EXPECT_FALSE(Frame().isWindowModified());
    SwitchTo(2);
    CSampleGrid& grid = *Page(2).grid;
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.edit(grid.currentIndex());
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("MW-1");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app_->Doc().IsModified(); }));
    EXPECT_TRUE(Frame().isWindowModified());
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(dir_.File("marked.prj"))));
    EXPECT_FALSE(Frame().isWindowModified());
    EXPECT_EQ(Frame().windowTitle(), "marked.prj[*] - Vintrel");
}

TEST_F(ShellWindow, OpenAndSaveAsStartInTheProjectDirectoryThenTheLastFolderUsed) {
    const std::string projects = dir_.File("projects"), elsewhere = dir_.File("elsewhere");
    std::filesystem::create_directory(projects);
    std::filesystem::create_directory(elsewhere);
    Start("[Settings]\nProjectDir=" + projects + "\n");
    QStringList asked;
    app_->GetPrompts().openFileName = [&](const QString& dir) {
        asked << "open " + dir;
        return QString::fromStdString(elsewhere + "/site.prj");
    };
    app_->GetPrompts().saveFileName = [&](const QString& suggested) {
        asked << "save " + suggested;
        return QString();
    };
    EXPECT_FALSE(app_->OnFileSaveAs());
    ASSERT_TRUE(app_->DoSave(QString::fromStdString(elsewhere + "/site.prj")));
    app_->OnFileNew();
    EXPECT_FALSE(app_->OnFileSaveAs());
    EXPECT_TRUE(app_->OnFileOpen());
    EXPECT_EQ(asked, QStringList({QString::fromStdString("save " + projects + "/Untitled.prj"),
                                  QString::fromStdString("save " + elsewhere + "/Untitled.prj"),
                                  QString::fromStdString("open " + elsewhere)}));
}

TEST_F(ShellWindow, HelpClosesWithEscapeAndCtrlW) {
    Start();
    for (QKeySequence key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(key.toString().toStdString());
        app_->ShowHelp();
        HelpWindow* help = app_->Help();
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        // Through the window, as a user's key comes: to whatever has the focus in it.
        QTest::keySequence(help->windowHandle(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !help->isVisible(); }));
    }
}

TEST_F(ShellWindow, HelpShowsTheUserGuide) {
    Start();
    SwitchTo(2);
    Frame().Action(cmd::kHelp)->trigger();
    ASSERT_NE(app_->Help(), nullptr);
    EXPECT_TRUE(app_->Help()->isVisible());
    QString text = app_->Help()->Browser()->toPlainText();
    EXPECT_TRUE(text.contains("The Sample tab"));
    EXPECT_TRUE(text.contains("continuous stock"));
}

}  // namespace
}  // namespace vintrel
