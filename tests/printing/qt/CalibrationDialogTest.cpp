// The calibration dialog: it opens on the destination's stored offsets, prints the sheet with
// the offsets as they stand, and only Save stores them.

#include "printing/qt/CalibrationDialog.h"

#include "platform/SettingsStore.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <QDoubleSpinBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vintrel;

TEST(CalibrationDialog, PrintsWithTheOffsetsShownAndOnlySaveStoresThem) {
    test::TempDir dir;
    SettingsStore store(dir.File("Vintrel.ini"));
    ASSERT_TRUE(SaveCalibration(store, "lab-laser", {0.05, -0.1}));

    std::vector<CalibrationOffsets> printed;
    std::string printError;
    CalibrationDialog dialog("lab-laser", 9, store, nullptr, [&](const CalibrationOffsets& o) {
        printed.push_back(o);
        return printError;
    });
    EXPECT_EQ(dialog.Offsets(), (CalibrationOffsets{0.05, -0.1}));
    // The boxes hold the range of an offset.
    dialog.OffsetXBox()->setValue(0.9);
    EXPECT_DOUBLE_EQ(dialog.OffsetXBox()->value(), 0.5);

    dialog.OffsetXBox()->setValue(0.12);
    dialog.OffsetYBox()->setValue(-0.03);
    dialog.PrintButton()->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], (CalibrationOffsets{0.12, -0.03}));
    EXPECT_EQ(dialog.Status(), "The calibration sheet was printed.");
    printError = "printer \"lab-laser\" could not start the job";
    dialog.PrintButton()->click();
    EXPECT_TRUE(dialog.Status().contains("could not start the job"))
        << dialog.Status().toStdString();
    // Printing stored nothing.
    EXPECT_EQ(LoadCalibration(store, "lab-laser"), (CalibrationOffsets{0.05, -0.1}));

    dialog.SaveButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LoadCalibration(SettingsStore(dir.File("Vintrel.ini")), "lab-laser"),
              (CalibrationOffsets{0.12, -0.03}));
    EXPECT_EQ(LoadCalibration(store, "PDF"), (CalibrationOffsets{}));

    // Cancel keeps what was stored.
    CalibrationDialog again("lab-laser", 9, store);
    again.OffsetYBox()->setValue(0.4);
    again.reject();
    EXPECT_EQ(LoadCalibration(store, "lab-laser"), (CalibrationOffsets{0.12, -0.03}));
}
