#include "shell/qt/GroupCommands.h"

#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "groups/GroupLibrary.h"
#include "groups/qt/EditAnalyteGroupDialog.h"
#include "groups/qt/EditSampleGroupDialog.h"
#include "groups/qt/GroupDialog.h"
#include "groups/qt/GroupText.h"
#include "groups/qt/SelectAnalyteDialog.h"
#include "groups/qt/SelectSampleDialog.h"
#include "platform/Reporter.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/OptionsSheet.h"
#include "shell/qt/SampleGridPage.h"

namespace vintrel {
namespace {

template <class Page, class Group>
void Create(Page& page, GroupLibrary& library, GroupKind kind, const char* empty,
            const char* caption) {
    CItemGrid& grid = page.Grid();
    if (grid.NextFreeRow() == 1) {
        Report(caption, empty, MessageIcon::Warning);
        return;
    }
    GroupDialog dialog(kind, false, &page);
    if (Group* remembered = page.RememberedGroup()) {
        dialog.SetName(remembered->GetName());
        dialog.SetDescription(remembered->GetDescription());
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // As Edit Group does: a group another program made or changed since the library was
    // read is not written over without asking.
    const std::string name = dialog.Name();
    const std::string onDisk = library.CreateGroupConflict(kind, page.RememberedGroup(), name);
    if (!onDisk.empty()) {
        const QString shown =
            onDisk == name ? FromCp1252(onDisk)
                           : QObject::tr("%1 (the same group as %2)")
                                 .arg(FromCp1252(onDisk), FromCp1252(name));
        const ChangedGroupAnswer answer =
            GroupCommands::AskChanged()(&page, shown, ChangedGroupUse::Write);
        if (answer == ChangedGroupAnswer::Cancel) {
            return;  // asked again next time
        }
        // Reload and Overwrite: the library takes the folder as it is now, so the group
        // written over is the file that is there, whatever its spelling.
        library.RefreshChanged(kind);
        page.RefreshRememberedGroup();
        if (answer != ChangedGroupAnswer::Overwrite) {
            return;
        }
    }
    CItemGroup* target =
        library.StoreIntoGroup(kind, page.RememberedGroup(), dialog.Name(), dialog.Description(),
                               dialog.Replace(), dialog.AllowDuplicates(), page.GroupRows());
    page.SetRememberedGroup(static_cast<Group*>(target));
}

}  // namespace

ChangedGroupFunction& GroupCommands::AskChanged() {
    static ChangedGroupFunction ask = AskChangedGroup;
    return ask;
}

void GroupCommands::Connect(SampleGridPage& page, GroupLibrary& library) {
    page.SetLibrary(&library);
    QObject::connect(&page, &SampleGridPage::SelectFromGroupRequested, &page,
                     [&page, &library] { SelectFromGroup(page, library); });
    QObject::connect(&page, &SampleGridPage::CreateGroupRequested, &page,
                     [&page, &library] { CreateGroup(page, library); });
    QObject::connect(&page, &SampleGridPage::EditGroupRequested, &page,
                     [&page, &library] { EditSampleGroups(&page, library, &page); });
}

void GroupCommands::Connect(AnalytePage& page, GroupLibrary& library) {
    page.SetLibrary(&library);
    QObject::connect(&page, &AnalytePage::SelectFromGroupRequested, &page,
                     [&page, &library] { SelectFromGroup(page, library); });
    QObject::connect(&page, &AnalytePage::CreateGroupRequested, &page,
                     [&page, &library] { CreateGroup(page, library); });
    QObject::connect(&page, &AnalytePage::EditGroupRequested, &page,
                     [&page, &library] { EditAnalysisGroups(&page, library, &page); });
}

void GroupCommands::SelectFromGroup(SampleGridPage& page, GroupLibrary& library) {
    // The dialog shows the groups as they are on disk now.
    library.RefreshChanged(GroupKind::SampleLibrary);
    page.RefreshRememberedGroup();
    SelectSampleDialog dialog(library, &page);
    if (dialog.exec() != QDialog::Accepted || dialog.Result().empty()) {
        return;
    }
    // The values are copied into the table; a full table reports each sample left out.
    page.Grid().AppendItems(dialog.Result(), false);
    emit page.PageNotify(0, 1);
}

void GroupCommands::SelectFromGroup(AnalytePage& page, GroupLibrary& library) {
    // The dialog shows the groups as they are on disk now.
    library.RefreshChanged(GroupKind::AnalyteLibrary);
    page.RefreshRememberedGroup();
    SelectAnalyteDialog dialog(library, &page);
    if (dialog.exec() != QDialog::Accepted || dialog.Result().empty()) {
        return;
    }
    page.Grid().AppendItems(dialog.Result(), false);
    emit page.PageNotify(0, 1);
}

void GroupCommands::CreateGroup(SampleGridPage& page, GroupLibrary& library) {
    Create<SampleGridPage, CSampleGroup>(page, library, GroupKind::SampleLibrary,
                                         "Please add samples before creating a sample group",
                                         "Create Sample Group");
}

void GroupCommands::CreateGroup(AnalytePage& page, GroupLibrary& library) {
    Create<AnalytePage, CAnalyteGroup>(page, library, GroupKind::AnalyteLibrary,
                                       "Please add analytes before creating an analyte group",
                                       "Create Analyte Group");
}

bool GroupCommands::EditSampleGroups(QWidget* owner, GroupLibrary& library, SampleGridPage* page) {
    EditSampleGroupDialog dialog(library, owner);  // reads the library's changed files
    bool ok = dialog.exec() == QDialog::Accepted;
    // Either way the library's groups may be new objects now.
    if (page) {
        page->RefreshRememberedGroup();
    }
    return ok;
}

bool GroupCommands::EditAnalysisGroups(QWidget* owner, GroupLibrary& library, AnalytePage* page) {
    EditAnalyteGroupDialog dialog(library, owner);  // reads the library's changed files
    bool ok = dialog.exec() == QDialog::Accepted;
    // Either way the library's groups may be new objects now.
    if (page) {
        page->RefreshRememberedGroup();
    }
    return ok;
}

bool GroupCommands::Options(QWidget* owner, AppSettings& settings, SettingsStore& store,
                            GroupLibrary& library, SampleGridPage* samples, AnalytePage* analyses) {
    OptionsSheet sheet(settings, store, library, owner);
    if (sheet.exec() != QDialog::Accepted) {
        return false;
    }
    if (samples) {
        samples->RefreshRememberedGroup();
    }
    if (analyses) {
        analyses->RefreshRememberedGroup();
    }
    return true;
}

}  // namespace vintrel
