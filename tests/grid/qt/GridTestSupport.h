#pragma once
// Helpers for driving a table with the keyboard on the offscreen platform: the first key
// opens the cell editor, the others must go to the editor itself, and the commit after
// Return is queued, so checks wait for it.

#include "grid/qt/CItemGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vintrel::test {

inline bool WaitFor(const std::function<bool()>& condition, int ms = 3000) {
    return QTest::qWaitFor(condition, ms);
}

// Shows the grid as a window of its own and waits until it has the focus.
inline void ShowGrid(CItemGrid& grid) {
    grid.resize(520, 360);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
}

inline QModelIndex Index(CItemGrid& grid, int row, int column) {
    return grid.model()->index(row - 1, column - 1);
}

// Types text into a cell (1-based) and ends the entry with key; returns the editor so a
// test can look at a refused entry, which stays open.
inline QLineEdit* TypeInto(CItemGrid& grid, int row, int column, const QString& text,
                           Qt::Key end = Qt::Key_Return) {
    grid.setFocus();
    grid.setCurrentIndex(Index(grid, row, column));
    if (text.isEmpty()) {
        QTest::keyClick(&grid, Qt::Key_F2);
    } else {
        QTest::keyClicks(&grid, text.left(1));
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) {
        ADD_FAILURE() << "no cell editor opened";
        return nullptr;
    }
    if (text.size() > 1) {
        // keyClicks types Latin-1 only; set longer or wider texts directly.
        editor->setText(text);
    }
    QTest::keyClick(editor, end);
    return editor;
}

inline std::string Cell(const CItemGrid& grid, int row, int column) {
    return grid.CellText(row, column);
}

// Answers the Truncate/Edit question with a fixed choice and keeps what was asked.
struct RecordingDecider {
    bool truncate = true;
    std::vector<QString> asked;
    CItemGrid::TruncateDecider Fn() {
        return [this](const QString& message) {
            asked.push_back(message);
            return truncate;
        };
    }
};

}  // namespace vintrel::test
