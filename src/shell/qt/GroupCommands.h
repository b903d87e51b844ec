#pragma once
// The commands that join the tabs and the group libraries: the Sample and Analysis pages'
// "Select From Group", "Create Group" and "Edit Group" buttons, and the Tools menu's Edit
// Sample Group, Edit Analysis Group and Options. Every command that may replace group
// objects (a confirmed Edit Group dialog, the Options sheet's reload) has the pages look their
// remembered group up again by name.

#include "groups/qt/GroupText.h"

#include <QPointer>

class QWidget;

namespace vintrel {

struct AppSettings;
class AnalytePage;
class GroupLibrary;
class SampleGridPage;
class SettingsStore;

class GroupCommands {
public:
    // Connects the page's three group buttons to the commands below, on this library; the
    // page remembers its groups in it.
    static void Connect(SampleGridPage& page, GroupLibrary& library);
    static void Connect(AnalytePage& page, GroupLibrary& library);

    static void SelectFromGroup(SampleGridPage& page, GroupLibrary& library);
    static void SelectFromGroup(AnalytePage& page, GroupLibrary& library);
    static void CreateGroup(SampleGridPage& page, GroupLibrary& library);
    static void CreateGroup(AnalytePage& page, GroupLibrary& library);

    // The question Create Group asks before it writes over a group another program made or
    // changed ("Group Changed": Reload, Overwrite, Cancel); tests answer it here.
    static ChangedGroupFunction& AskChanged();

    // The Edit Group dialogs, owned by owner; after OK the page (if any) looks its remembered
    // group up again. Answer whether the dialog was confirmed.
    static bool EditSampleGroups(QWidget* owner, GroupLibrary& library, SampleGridPage* page);
    static bool EditAnalysisGroups(QWidget* owner, GroupLibrary& library, AnalytePage* page);

    // The Options sheet; after OK both pages (if any) look their remembered groups up again.
    static bool Options(QWidget* owner, AppSettings& settings, SettingsStore& store,
                        GroupLibrary& library, SampleGridPage* samples, AnalytePage* analyses);
};

}  // namespace vintrel
