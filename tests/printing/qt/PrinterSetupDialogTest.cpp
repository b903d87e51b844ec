// Print Setup and the print dialog's "Setup...": the printer's own options as CUPS reports
// them for a queue with a driver, kept per destination in the settings, and the printer
// Print Setup picks for printing without a dialog.

#include "printing/qt/PrinterSetupDialog.h"

#include "platform/SettingsStore.h"
#include "printing/PrinterChoices.h"
#include "printing/qt/PrintTestSupport.h"
#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"

#include <QComboBox>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

// A private server with a PCL laser queue (trays, two resolutions) and a raw one.
class PrinterSetupServer {
public:
    PrinterSetupServer() : printer(10, 120s) {
        ok = cups.Ok() && printer.Ok() &&
             cups.AddDriverQueue("laser", printer.Port(), "drv:///sample.drv/generpcl.ppd",
                                 &error) &&
             cups.AddRawQueue("office", printer.Port(), &error);
        if (!cups.Ok()) {
            error = cups.Error();
        }
    }
    test::PrivateCups cups;
    test::LoopbackListener printer;
    bool ok = false;
    std::string error;
};

std::string Items(QComboBox* box) {
    std::string out;
    for (int i = 0; i < box->count(); ++i) {
        out +=
            box->itemText(i).toStdString() + "=" + box->itemData(i).toString().toStdString() + "; ";
    }
    return out;
}

}  // namespace

TEST(PrinterSetup, TheDriversOptionsAreShownAndTheChoicesKeptForTheDestination) {
    PrinterSetupServer server;
    ASSERT_TRUE(server.ok) << server.error;
    test::ScopedSettings scoped;
    ASSERT_TRUE(SavePrinterChoices(AppSettingsStore(), "laser", {{"ColorModel", "Gray"}}));

    PrinterSetupDialog dialog({"laser", "office"}, "laser", true);
    auto* source = dialog.findChild<QComboBox*>("media-source");
    auto* resolution = dialog.findChild<QComboBox*>("printer-resolution");
    ASSERT_TRUE(source && resolution);
    // The printer's default first, then what the driver offers, in its words.
    EXPECT_TRUE(source->itemText(0).startsWith("Printer default")) << Items(source);
    int tray2 = source->findText("Tray 2");
    int dpi600 = resolution->findData("600dpi");
    ASSERT_GE(tray2, 1) << Items(source);
    ASSERT_GE(dpi600, 1) << Items(resolution);
    source->setCurrentIndex(tray2);
    resolution->setCurrentIndex(dpi600);
    const std::string trayValue = source->itemData(tray2).toString().toStdString();
    dialog.accept();

    // Kept for the destination beside what it had; Print Setup's printer is remembered.
    EXPECT_EQ(LoadPrinterChoices(AppSettingsStore(), "laser"),
              (JobOptions{{"ColorModel", "Gray"},
                          {"media-source", trayValue},
                          {"printer-resolution", "600dpi"}}));
    EXPECT_TRUE(LoadPrinterChoices(AppSettingsStore(), "office").empty());
    EXPECT_EQ(LoadDefaultPrinter(AppSettingsStore()), "laser");

    // Opened again, the choices are shown; back to the default drops only that one.
    PrinterSetupDialog again({"laser"}, "laser", false);
    auto* source2 = again.findChild<QComboBox*>("media-source");
    ASSERT_TRUE(source2);
    EXPECT_EQ(source2->currentIndex(), tray2);
    EXPECT_FALSE(again.findChild<QComboBox*>("printer")->isEnabled());
    source2->setCurrentIndex(0);
    again.accept();
    EXPECT_EQ(LoadPrinterChoices(AppSettingsStore(), "laser"),
              (JobOptions{{"ColorModel", "Gray"}, {"printer-resolution", "600dpi"}}));
}

// Not a check: with VINTREL_SCREENSHOTS=DIR set, grabs Print Setup on a PCL laser queue:
//   VINTREL_SCREENSHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1024x768x24'
//       build/test_printing_qt --gtest_filter='PrinterSetupScreenshots.*'
TEST(PrinterSetupScreenshots, PrintSetupOnALaserQueue) {
    const char* dir = std::getenv("VINTREL_SCREENSHOTS");
    if (!dir) {
        GTEST_SKIP() << "set VINTREL_SCREENSHOTS=DIR to write the pictures";
    }
    PrinterSetupServer server;
    ASSERT_TRUE(server.ok) << server.error;
    test::ScopedSettings scoped;
    QDir().mkpath(dir);
    PrinterSetupDialog dialog({"laser", "office"}, "laser", true);
    dialog.show();
    (void)QTest::qWaitForWindowExposed(&dialog);
    QTest::qWait(200);
    dialog.grab().save(QDir(dir).filePath("print-setup.png"));
    PrinterSetupDialog raw({"office"}, "office", false);
    raw.show();
    (void)QTest::qWaitForWindowExposed(&raw);
    QTest::qWait(200);
    raw.grab().save(QDir(dir).filePath("printer-options-raw.png"));
}
