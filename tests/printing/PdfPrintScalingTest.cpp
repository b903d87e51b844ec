// The print-scaling amendment of a finished PDF: a new revision of the catalog with
// /PrintScaling /None, whose cross-reference entry and trailer point where they must, and
// nothing at all for a document it cannot read or one that already asks.

#include "printing/PdfPrintScaling.h"

#include <gtest/gtest.h>

#include <regex>

using namespace vintrel;

namespace {

// A small PDF as Qt's writer lays one out: info, catalog, pages, an xref table, a trailer.
std::string Pdf(const std::string& catalog, const std::string& trailerExtra = "") {
    std::string pdf = "%PDF-1.4\n1 0 obj\n<<\n/Producer (Qt <<6>>)\n>>\nendobj\n";
    pdf += "2 0 obj\n" + catalog + "\nendobj\n";
    pdf += "3 0 obj\n<<\n/Type /Pages\n/Kids []\n/Count 0\n>>\nendobj\n";
    const size_t xref = pdf.size();
    pdf +=
        "xref\n0 4\n0000000000 65535 f \n0000000009 00000 n \n0000000055 00000 n \n"
        "0000000090 00000 n \n";
    pdf += "trailer\n<<\n/Size 4\n/Info 1 0 R\n" + trailerExtra + "/Root 2 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

TEST(PdfPrintScaling, ANewCatalogRevisionPointsBackAtTheWritersOwn) {
    const std::string pdf = Pdf("<<\n/Type /Catalog\n/Pages 3 0 R\n/OpenAction [<< /S /X >>]\n>>",
                                "/ID [<0123> <4567>]\n");
    const std::string update = PrintScalingUpdate(pdf, pdf, pdf.size());
    ASSERT_FALSE(update.empty());
    const std::string whole = pdf + update;

    // The xref entry of object 2 points at its new revision, which keeps the old entries.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(update, m, std::regex("\n2 1\n([0-9]{10}) 00000 n \n")));
    const size_t at = std::stoul(m[1]);
    ASSERT_EQ(whole.compare(at, 8, "2 0 obj\n"), 0) << whole.substr(at, 20);
    const std::string revision = whole.substr(at, whole.find("endobj", at) - at);
    for (const char* kept : {"/Type /Catalog", "/Pages 3 0 R", "/OpenAction [<< /S /X >>]",
                             "/Version /1.6", "/ViewerPreferences << /PrintScaling /None >>"}) {
        EXPECT_NE(revision.find(kept), std::string::npos) << kept << "\n" << revision;
    }
    // The new startxref names the new section, whose trailer names the old one.
    ASSERT_TRUE(std::regex_search(update, m, std::regex("startxref\n([0-9]+)\n%%EOF\n$")));
    EXPECT_EQ(whole.compare(std::stoul(m[1]), 5, "xref\n"), 0);
    const size_t oldXref = pdf.find("xref\n0 4");
    for (const std::string& entry :
         std::vector<std::string>{"/Size 4", "/Root 2 0 R", "/Info 1 0 R", "/ID [<0123> <4567>]",
                                  "/Prev " + std::to_string(oldXref)}) {
        EXPECT_NE(update.find(entry), std::string::npos) << entry << "\n" << update;
    }

    EXPECT_NE(
        update.find("trailer\n<<\n/Size 4\n/Root 2 0 R\n/Info 1 0 R\n/ID [<0123> <4567>]\n/Prev "),
        std::string::npos)
        << update;

    // Amended once, a document is not amended again.
    EXPECT_EQ(PrintScalingUpdate(whole, whole, whole.size()), "");
}

TEST(PdfPrintScaling, WhatItCannotReadIsLeftAlone) {
    const std::string good = Pdf("<<\n/Type /Catalog\n/Pages 3 0 R\n>>");
    struct Case {
        const char* what;
        std::string pdf;
    } cases[] = {
        {"nothing", ""},
        {"no startxref", good.substr(0, good.find("startxref"))},
        {"no trailer", std::regex_replace(good, std::regex("trailer"), "trailor")},
        {"a root that is not there", std::regex_replace(good, std::regex("/Root 2"), "/Root 7")},
        {"a root that is no catalog",
         std::regex_replace(good, std::regex("/Type /Catalog"), "/Type /Other")},
        {"a catalog never closed", std::regex_replace(good, std::regex(">>\nendobj\n3"), "\n3")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintScalingUpdate(c.pdf, c.pdf, c.pdf.size()), "") << c.what;
    }
    // A head that was cut before the catalog: nothing either.
    const std::string_view tail = std::string_view(good).substr(good.find("xref\n"));
    EXPECT_NE(PrintScalingUpdate(good, tail, good.size()), "");
    EXPECT_EQ(PrintScalingUpdate(std::string_view(good).substr(0, 20), tail, good.size()), "");
}
