#pragma once
// A stand-in for the view in page tests: it answers a page's PageNotify the way the view
// does for the active tab (store on request), and keeps what the page reported.

#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "shell/qt/SamplePage.h"

#include <QObject>

#include <utility>
#include <vector>

namespace vintrel::test {

struct FakeView {
    AppSettings settings;
    CSampleDoc doc{settings};
    std::vector<std::pair<int, int>> notes;

    void Attach(SamplePage& page) {
        QObject::connect(&page, &SamplePage::PageNotify, [this, &page](int number, int store) {
            notes.emplace_back(number, store);
            if (store)
                page.Store(doc);
        });
    }
    int Stores() const {
        int n = 0;
        for (const auto& note : notes)
            n += note.second != 0;
        return n;
    }
};

}  // namespace vintrel::test
