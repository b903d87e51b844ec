// Importing a list into the tables: rows land after the last row in use with the table's
// defaults, the document is asked to store them, and a refused file changes nothing.

#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "grid/qt/GridImport.h"
#include "project/CAnalyte.h"
#include "project/CSample.h"

#include "support/Files.h"
#include "support/ModalDialogs.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

TEST(GridImport, RowsLandAfterTheLastRowInUseAndTheDocumentIsAskedToStore) {
    test::TempDir dir;
    CSampleGrid samples;
    samples.SetUpColumns();
    samples.SetDefaultMatrix("Water");
    ASSERT_TRUE(samples.AppendItem(CSample("MW-1", "Soil")));
    QSignalSpy stores(&samples, &CItemGrid::storeRequested);
    std::string file = dir.File("wells.csv");
    test::Spit(file, "Sample,Matrix\n\"MW-2, north\",\nJos\xC3\xA9,Air\n");
    GridImportResult r = ImportIntoGrid(samples, QString::fromStdString(file));
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(r.Added, 2);
    EXPECT_EQ(r.Message, "2 samples were imported from wells.csv (its header row was skipped).");
    EXPECT_EQ(stores.count(), 1);
    EXPECT_EQ(samples.NextFreeRow(), 4);
    EXPECT_EQ(samples.Samples().Cell(2, 1), "MW-2, north");
    EXPECT_EQ(samples.Samples().Cell(2, 2), "Water");  // the Matrix Type, as typed rows get
    EXPECT_EQ(samples.Samples().Cell(3, 1), "Jos\xE9");

    CAnalyteGrid analyses;
    analyses.SetUpColumns();
    std::string tsv = dir.File("tests.tsv");
    test::Spit(tsv, "Metals\tHNO3\t2\nTOC\tH2SO4\t1\n");
    r = ImportIntoGrid(analyses, QString::fromStdString(tsv));
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(r.Message, "2 analyses were imported from tests.tsv.");
    EXPECT_EQ(analyses.Analytes().ContainerCount(2), 1);

    // A list that does not say how many containers is refused in words, not read as 1 each.
    for (auto [list, said] :
         {std::pair{"PFAS\tNone\n",
                    "tests.tsv: the list has no third column for the number of containers; add "
                    "one, or a header row naming it Containers"},
          std::pair{"PFAS\tNone\t3\nTOC\tH2SO4\n",
                    "tests.tsv: line 2, field Containers: the container count is empty; give a "
                    "whole number from 1 up"}}) {
        test::Spit(tsv, list);
        r = ImportIntoGrid(analyses, QString::fromStdString(tsv));
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message.toStdString(), said);
        EXPECT_EQ(analyses.NextFreeRow(), 3);
    }

    // A refused file: the message names the line and field, and the table is as it was.
    QSignalSpy analysisStores(&analyses, &CItemGrid::storeRequested);
    test::Spit(tsv, "PFAS\tNone\t3\nTOC;2\tH2SO4\t1\n");
    r = ImportIntoGrid(analyses, QString::fromStdString(tsv));
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Message.startsWith("tests.tsv: line 2, field Analysis: "))
        << r.Message.toStdString();
    EXPECT_EQ(analyses.NextFreeRow(), 3);
    EXPECT_EQ(analyses.Analytes().Cell(3, 1), "");
    EXPECT_EQ(analysisStores.count(), 0);

    // A count is digits from 1 up, here as in vintrel-batch.
    test::Spit(tsv, "PFAS\tNone\t3.5\n");
    r = ImportIntoGrid(analyses, QString::fromStdString(tsv));
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message.toStdString(),
              "tests.tsv: line 1, field Containers: the container count \"3.5\" is not a whole "
              "number written in digits (1, 2, 3, ...)");
    EXPECT_EQ(analyses.NextFreeRow(), 3);

    // Columns the table has not are left out, and the summary says which.
    test::Spit(tsv, "Containers\tAnalysis\tLab\n3\tPFAS\tNorth\n");
    r = ImportIntoGrid(analyses, QString::fromStdString(tsv));
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(r.Message.toStdString(),
              "1 analysis was imported from tests.tsv (its header row was skipped).\n"
              "tests.tsv: columns left out: Lab.");
    EXPECT_EQ(analyses.Analytes().ContainerCount(3), 3);

    r = ImportIntoGrid(analyses, QString::fromStdString(dir.File("missing.csv")));
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Message.contains("missing.csv")) << r.Message.toStdString();
}

TEST(GridImport, EveryRefusedLineIsSaidAtOnceAndTruncateIsOfferedForLongValues) {
    test::TempDir dir;
    CSampleGrid samples;
    samples.SetUpColumns();
    const std::string file = dir.File("crew.csv");
    test::Spit(file, "MW-1,Groundwater\nMW-2,Water\n" + std::string(40, 'S') + ",Soil\n");
    GridImportResult r = ImportIntoGrid(samples, QString::fromStdString(file));
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.CanTruncate);
    EXPECT_TRUE(
        r.Message.startsWith("crew.csv: 2 lines were refused, so nothing was imported:\n"
                             "line 1, field Matrix: "))
        << r.Message.toStdString();
    EXPECT_TRUE(r.Message.contains("\nline 3, field Sample: ")) << r.Message.toStdString();
    EXPECT_EQ(samples.NextFreeRow(), 1);

    // Through the menu's dialog: the list, with Truncate, which imports it cut to fit.
    QStringList asked;
    test::WhenShown<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(QString::fromStdString(file));
        static_cast<QDialog*>(d)->accept();
    });
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
        asked << box->text();
        // Then the summary of what came in.
        test::WhenShown<QMessageBox>([&](QMessageBox* summary) {
            asked << summary->text();
            summary->accept();
        });
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == "&Truncate") {
                b->click();
            }
        }
    });
    EXPECT_TRUE(ImportWithDialog(samples, nullptr));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains("line 3, field Sample")) << asked[0].toStdString();
    EXPECT_EQ(asked[1], "3 samples were imported from crew.csv.");
    EXPECT_EQ(samples.NextFreeRow(), 4);
    EXPECT_EQ(samples.Samples().Cell(1, 2), "Groun");
    EXPECT_EQ(samples.Samples().Cell(3, 1), std::string(38, 'S'));
}

}  // namespace
}  // namespace vintrel
