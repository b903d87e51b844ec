/*
 * Builds the Directories page of the Options sheet: three directory boxes, each beside a Change...
 * button, plus a Resizable Window check box. Change passes the box's text to pick_ as the starting
 * directory and writes back whatever path comes back. pick_ is a DirDialog unless SetPickDirectory
 * replaces it. Show converts stored Windows-1252 paths for display. Read converts them back in
 * order and stops at the first one that cannot be encoded, focusing that box and naming it with
 * kTitles.
 */
#include "shell/qt/DirectoriesPage.h"

#include "groups/qt/GroupText.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "shell/OptionsValues.h"
#include "shell/qt/DirDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vintrel {
namespace {

// Cancelling gives nullopt, so Change leaves the box as it was.
std::optional<QString> PickWithDirDialog(QWidget* parent, const QString& start) {
    DirDialog dialog(start, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.CurrentDirectory();
}

// Same order as fields_ and as the targets in Read: project, sample, analysis.
const char* const kTitles[3] = {"Project directory", "Sample directory", "Analysis directory"};

}  // namespace

DirectoriesPage::DirectoriesPage(QWidget* parent)
    : QWidget(parent),
      resizable_(new QCheckBox(tr("Resizable &Window"), this)),
      pick_(PickWithDirDialog) {
    const QString labels[3] = {tr("&Project directory:"), tr("&Sample directory:"),
                               tr("&Analysis directory:")};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        fields_[i] = new QLineEdit(this);
        change_[i] = new QPushButton(tr("Change..."), this);
        // Keeps Enter on the page from pressing a Change... button.
        change_[i]->setAutoDefault(false);
        auto* label = new QLabel(labels[i], this);
        label->setBuddy(fields_[i]);
        // Each directory uses two grid rows: the label spans both columns on row 2i, and the box
        // and button sit on row 2i+1. For i = 1, the label goes on row 2 and the box on row 3.
        grid->addWidget(label, i * 2, 0, 1, 2);
        grid->addWidget(fields_[i], i * 2 + 1, 0);
        grid->addWidget(change_[i], i * 2 + 1, 1);
        // i is captured by value, so each button opens the picker for its own box.
        connect(change_[i], &QPushButton::clicked, this, [this, i] { Change(i); });
    }
    grid->setColumnStretch(0, 1);
    // Every click, on or off, says when the change shows.
    connect(resizable_, &QCheckBox::clicked, this,
            [] { Report(kAppCaption, kResizeNextLaunch, MessageIcon::Information); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(resizable_);
    layout->addStretch();
    // Tab runs from each box to its button and then to the next box. The last button leads to the
    // check box.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            setTabOrder(change_[i - 1], fields_[i]);
        }
        setTabOrder(fields_[i], change_[i]);
    }
    setTabOrder(change_[2], resizable_);
}

void DirectoriesPage::Show(const OptionsValues& values) {
    fields_[0]->setText(FromCp1252(values.ProjectDir));
    fields_[1]->setText(FromCp1252(values.SampleDir));
    fields_[2]->setText(FromCp1252(values.AnalyteDir));
    resizable_->setChecked(values.Resizable);
}

std::string DirectoriesPage::Read(OptionsValues& values) {
    std::string* targets[3] = {&values.ProjectDir, &values.SampleDir, &values.AnalyteDir};
    for (int i = 0; i < 3; ++i) {
        // Returning here leaves Resizable unread, as well as any later directories.
        if (!Utf8ToCp1252(fields_[i]->text().toStdString(), *targets[i])) {
            fields_[i]->setFocus();
            return std::string("The ") + kTitles[i] +
                   " holds a character that the settings cannot keep (they are Windows-1252 "
                   "text).";
        }
    }
    values.Resizable = resizable_->isChecked();
    return {};
}

void DirectoriesPage::Change(int index) {
    if (std::optional<QString> chosen = pick_(this, fields_[index]->text())) {
        fields_[index]->setText(*chosen);
    }
}

}  // namespace vintrel
