/*
 * Shows two tab pages, each filled from an OptionsValues built from the settings, above OK and
 * Cancel. On OK, accept has each page read its boxes into fresh values. It stops at the first page
 * whose Read gives a non-empty reason: that page is brought forward and the reason is shown as a
 * warning. Only when both pages read cleanly are the values applied and the dialog closed.
 */
#include "shell/qt/OptionsSheet.h"

#include "platform/Reporter.h"
#include "shell/OptionsValues.h"
#include "shell/qt/DefaultProjectPage.h"
#include "shell/qt/DirectoriesPage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vintrel {

OptionsSheet::OptionsSheet(AppSettings& settings, SettingsStore& store, GroupLibrary& library,
                           QWidget* parent)
    : OptionsSheet(settings, parent) {
    store_ = &store;
    library_ = &library;
}

OptionsSheet::OptionsSheet(AppSettings& settings, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      store_(nullptr),
      library_(nullptr),
      tabs_(new QTabWidget(this)),
      projectPage_(new DefaultProjectPage),
      directoriesPage_(new DirectoriesPage) {
    setWindowTitle(QString::fromLatin1(kOptionsCaption));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    tabs_->addTab(projectPage_, tr("Project"));
    tabs_->addTab(directoriesPage_, tr("Directories"));
    tabs_->setCurrentIndex(0);

    OptionsValues values = OptionsValues::FromSettings(settings_);
    projectPage_->Show(values);
    directoriesPage_->Show(values);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    resize(440, 320);
}

void OptionsSheet::accept() {
    // Both pages read into one values object, built afresh from the settings as they are now.
    OptionsValues values = OptionsValues::FromSettings(settings_);
    // Returning without QDialog::accept keeps the sheet open on the page that refused.
    if (std::string why = projectPage_->Read(values); !why.empty()) {
        tabs_->setCurrentWidget(projectPage_);
        Report(kAppCaption, why, MessageIcon::Warning);
        return;
    }
    if (std::string why = directoriesPage_->Read(values); !why.empty()) {
        tabs_->setCurrentWidget(directoriesPage_);
        Report(kAppCaption, why, MessageIcon::Warning);
        return;
    }
    if (store_ && library_) {
        // A store that cannot be written has told the user already; the new values stay in
        // force for this run all the same.
        ApplyOptions(values, settings_, *store_, *library_);
    } else {
        values.ApplyTo(settings_);
    }
    QDialog::accept();
}

}  // namespace vintrel
