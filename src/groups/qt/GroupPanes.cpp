/*
 * Builds the shared two-pane layout of the group dialogs. SetUpDescriptionBox fixes the
 * description label's format and height, and ItemDetailsGrid puts two title/value pairs into a
 * two-column grid. LayOutGroupPanes installs a grid on the dialog with these pieces, plus the
 * button column on the right spanning all three rows.
 */
#include "groups/qt/GroupPanes.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace vintrel {

void SetUpDescriptionBox(QLabel* description) {
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setFrameShape(QFrame::StyledPanel);
    // Three to four text lines plus 6 pixels; with a line spacing of 16 that is 54 to 70 pixels.
    description->setMinimumHeight(description->fontMetrics().lineSpacing() * 3 + 6);
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 4 + 6);
    // The Ignored horizontal policy lets long text wrap instead of widening the column.
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QGridLayout* ItemDetailsGrid(QLabel* secondTitle, QLabel* secondText, QLabel* containersTitle,
                             QLabel* containers) {
    auto* details = new QGridLayout;
    details->addWidget(secondTitle, 0, 0);
    details->addWidget(secondText, 0, 1);
    details->addWidget(containersTitle, 1, 0);
    details->addWidget(containers, 1, 1);
    // The value column takes the spare width, and the titles keep their own.
    details->setColumnStretch(1, 1);
    return details;
}

void LayOutGroupPanes(QDialog* dialog, QLabel* groupsTitle, QLabel* itemsTitle, QListWidget* groups,
                      QListWidget* items, QLabel* description, QLayout* details, QLayout* buttons) {
    auto* layout = new QGridLayout(dialog);
    layout->addWidget(groupsTitle, 0, 0);
    layout->addWidget(itemsTitle, 0, 1);
    layout->addWidget(groups, 1, 0);
    layout->addWidget(items, 1, 1);
    layout->addWidget(description, 2, 0);
    // Aligned to the top so the details sit directly under the item list, even when the
    // description box is taller.
    layout->addLayout(details, 2, 1, Qt::AlignTop);
    // Row 0, column 2, spanning three rows and one column, so the buttons stand beside the titles,
    // the lists and the lower boxes.
    layout->addLayout(buttons, 0, 2, 3, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    // Only the starting size; the grid still lets the user resize the dialog.
    dialog->resize(560, 320);
}

}  // namespace vintrel
