// The user guide's pictures: with VINTREL_SCREENSHOTS=DIR set, the real main window with the
// example project shows each tab and opens each dialog the guide shows, and each is grabbed
// to DIR/NAME.png; a page of the labels comes from vintrel-batch's own PNG output. The build
// runs this into build/guide/pictures/ (offscreen); to look at them under X instead:
//   VINTREL_SCREENSHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a
//       build/test_guide_qt --gtest_filter='GuidePictures.*'

#include "groups/qt/EditGroupDialog.h"
#include "groups/qt/SelectGroupDialog.h"
#include "grid/qt/FindReplaceDialog.h"
#include "labels/CLabel.h"
#include "labels/Symbology.h"
#include "labels/qt/CLabelSizeDialog.h"
#include "labels/qt/QPainterCanvas.h"
#include "printing/qt/CLabelPrintDialog.h"
#include "printing/qt/CalibrationDialog.h"
#include "custody/qt/CustodyDialog.h"
#include "shell/CommandIds.h"
#include "shell/qt/CSampleView.h"
#include "shell/qt/OptionsSheet.h"
#include "shell/qt/SamplePropertySheet.h"
#include "support/ModalDialogs.h"
#include "support/RunProcess.h"

#include "guide/qt/GuideWindow.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>

namespace vintrel {
namespace {

class GuidePictures : public test::GuideWindow {
protected:
    void SetUp() override {
        dir = std::getenv("VINTREL_SCREENSHOTS");
        if (!dir) {
            GTEST_SKIP() << "set VINTREL_SCREENSHOTS=DIR to write the guide's pictures";
        }
        QDir().mkpath(dir);
        GuideWindow::SetUp();
    }

    // A widget as it shows once its events have run.
    void Shoot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget->window())) << name;
        QTest::qWait(50);
        Save(widget->grab().toImage(), name);
    }
    // Framed, so that a picture in the guide does not pass for the window itself.
    void Save(QImage picture, const char* name) {
        QPainter painter(&picture);
        painter.setPen(QColor(110, 110, 110));
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        painter.end();
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString(name) + ".png"))) << name;
    }
    // The first item of the dialog's last list chosen, so that its fields show something.
    static void ChooseFirstItem(QDialog* dialog) {
        const QList<QListWidget*> lists = dialog->findChildren<QListWidget*>();
        if (!lists.isEmpty() && lists.back()->count() > 0) {
            lists.back()->setCurrentRow(0);
        }
    }
    // Runs a window command and grabs the modal dialog of type Dialog it opens, then runs
    // prepare (which may take more pictures) and closes it as Cancel would.
    // before: what to choose in it first.
    template <class Dialog>
    void ShootDialog(int command, const char* name, std::function<void(Dialog*)> prepare = {},
                     std::function<void(Dialog*)> before = {}) {
        bool shown = false;
        test::WhenShown<Dialog>([&](Dialog* dialog) {
            shown = true;
            if (before) {
                before(dialog);
            }
            Shoot(dialog, name);
            if (prepare) {
                prepare(dialog);
            }
            dialog->reject();
        });
        Frame().Action(command)->trigger();
        EXPECT_TRUE(shown) << name;
    }
    void ShowTab(int index) {
        Frame().View()->Sheet()->setCurrentIndex(index);
        QTest::qWait(50);
    }

    const char* dir = nullptr;
};

TEST_F(GuidePictures, TheWindowItsTabsAndDialogs) {
    const char* tabs[] = {"window-project", "window-sample", "window-analysis", "window-preview"};
    for (int i = 0; i < 4; ++i) {
        ShowTab(i);
        Shoot(&Frame(), tabs[i]);
    }
    // The File menu, and the Edit menu where its commands work (a table's tab).
    ShowTab(1);
    const char* menus[] = {"menu-file", "menu-edit"};
    for (int i = 0; i < 2; ++i) {
        QMenu* menu = Frame().menuBar()->actions()[i]->menu();
        menu->popup(Frame().mapToGlobal(QPoint(0, Frame().menuBar()->height())));
        Shoot(menu, menus[i]);
        menu->hide();
    }
    ShowTab(0);
    Shoot(Frame().findChild<CLabelSizeDialog*>(), "label-size");

    ShootDialog<CLabelPrintDialog>(cmd::kFilePrint, "print-dialog", [&](CLabelPrintDialog* d) {
        // A partly used sheet: the first free label in row 3, column 2.
        d->findChild<QSpinBox*>("startRow")->setValue(3);
        d->findChild<QSpinBox*>("startColumn")->setValue(2);
        Shoot(d, "print-start-slot");
        bool calibrated = false;
        test::WhenShown<CalibrationDialog>([&](CalibrationDialog* c) {
            calibrated = true;
            Shoot(c, "calibration");
            c->reject();
        });
        d->findChild<QPushButton*>("calibrate")->click();
        EXPECT_TRUE(calibrated);
    });
    ShootDialog<QPrintPreviewDialog>(cmd::kFilePrintPreview, "print-preview");
    ShootDialog<CustodyDialog>(cmd::kFilePrintCustody, "custody");
    // Folders as a crew would have them, rather than this test's temporary ones, for the
    // picture only (Options is cancelled; the group dialogs read the folders again).
    const std::string folders[] = {app_->Settings().ProjectDir, app_->Settings().SampleDir,
                                   app_->Settings().AnalyteDir};
    app_->Settings().ProjectDir = "/home/crew/Labels";
    app_->Settings().SampleDir = "/mnt/lab-share/Vintrel groups";
    app_->Settings().AnalyteDir = "/mnt/lab-share/Vintrel groups";
    ShootDialog<OptionsSheet>(cmd::kOptions, "options", [&](OptionsSheet* sheet) {
        sheet->Tabs()->setCurrentIndex(1);
        Shoot(sheet, "options-directories");
    });
    app_->Settings().ProjectDir = folders[0];
    app_->Settings().SampleDir = folders[1];
    app_->Settings().AnalyteDir = folders[2];
    ShootDialog<EditGroupDialog>(cmd::kEditSampleGroup, "edit-group", {},
                                 [](EditGroupDialog* d) { ChooseFirstItem(d); });

    ShowTab(1);
    bool selected = false;
    test::WhenShown<SelectGroupDialog>([&](SelectGroupDialog* d) {
        selected = true;
        ChooseFirstItem(d);
        Shoot(d, "select-group");
        d->reject();
    });
    for (QPushButton* button :
         Frame().View()->Sheet()->currentWidget()->findChildren<QPushButton*>()) {
        if (button->text() == "&Select From Group") {
            button->click();
        }
    }
    EXPECT_TRUE(selected);

    Frame().Action(cmd::kEditReplace)->trigger();
    auto* find = test::TopModal<FindReplaceDialog>();
    Shoot(find, "find-replace");
    if (find) {
        find->close();
    }
}

TEST_F(GuidePictures, EachBarCodeOnTheSmallestLabel) {
    // Type 16 (3" x 1.4"), the smallest laser type, holds every code; each is drawn as a
    // printer at 150 dpi would print it, the label's cell framed.
    constexpr int kDpi = 150;
    for (Symbology s : kSymbologies) {
        CLabel label(16, "Harbor Fuels Inc.", "Former Bulk Terminal, Port Ellis", "", "", "JRK");
        label.SetResolution(kDpi, kDpi);
        label.SetSymbology(s);
        label.SetSample("MW-1", "Water");
        label.SetAnalysis("VOCs 8260B", "HCl", 3);
        label.SetDateText("03/14/27");
        label.SetTimeText("09:30");
        label.SetNumbering(true, true, 1001);
        ASSERT_EQ(label.BarCodeProblem(), "") << SymbologyName(s);
        const LabelSize size = label.GetLabelSize();
        const int margin = kDpi / 10;
        label.SetOrigin(margin, margin);
        QImage picture(size.widthUnits + 2 * margin, size.heightUnits + 2 * margin,
                       QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            painter.setPen(QColor(190, 190, 190));
            painter.drawRoundedRect(QRect(margin, margin, size.widthUnits, size.heightUnits),
                                    kDpi / 20, kDpi / 20);
            painter.setPen(Qt::black);
            QPainterCanvas canvas(painter);
            label.Draw(canvas);
        }
        Save(picture, (std::string("barcode-") + SymbologyName(s)).c_str());
    }
}

TEST_F(GuidePictures, APrintedSheet) {
    // The first page of the example's labels as vintrel-batch draws it, at a resolution that
    // keeps the page readable in the guide.
    test::TempDir pages;
    test::ProcessResult run = test::RunProcess(
        {VINTREL_BATCH, "--settings", dir_.File("Vintrel.ini"), "print", dir_.File("demo.prj"),
         "--png", pages.Path(), "--dpi", "70", "--date", "03/14/27", "--time", "09:30"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::filesystem::path first;
    for (const auto& entry : std::filesystem::directory_iterator(pages.Path())) {
        if (first.empty() || entry.path() < first) {
            first = entry.path();
        }
    }
    ASSERT_FALSE(first.empty());
    QImage page;
    ASSERT_TRUE(page.load(QString::fromStdString(first.string())));
    Save(page.convertToFormat(QImage::Format_RGB32), "sheet");
}

}  // namespace
}  // namespace vintrel
