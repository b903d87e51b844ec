#pragma once
// "Sample Options": the defaults of new projects (DefaultProjectPage) and the working
// directories (DirectoriesPage). OK puts the values into the settings and, when the sheet has
// a store and a library, writes every setting and reloads both group libraries (without
// them the caller does that); afterwards the caller has the Sample and Analysis pages look
// their remembered groups up again. Cancel changes nothing.

#include <QDialog>

class QTabWidget;

namespace vintrel {

struct AppSettings;
class DefaultProjectPage;
class DirectoriesPage;
class GroupLibrary;
class SettingsStore;

class OptionsSheet : public QDialog {
    Q_OBJECT
public:
    OptionsSheet(AppSettings& settings, SettingsStore& store, GroupLibrary& library,
                 QWidget* parent = nullptr);
    // OK only changes the settings in memory.
    explicit OptionsSheet(AppSettings& settings, QWidget* parent = nullptr);

    DefaultProjectPage* DefaultsPage() const { return projectPage_; }
    DirectoriesPage* Directories() const { return directoriesPage_; }
    QTabWidget* Tabs() const { return tabs_; }

    void accept() override;

private:
    AppSettings& settings_;
    SettingsStore* store_;
    GroupLibrary* library_;
    QTabWidget* tabs_;
    DefaultProjectPage* projectPage_;
    DirectoriesPage* directoriesPage_;
};

}  // namespace vintrel
