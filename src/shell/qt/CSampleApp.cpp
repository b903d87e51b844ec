#include "shell/qt/CSampleApp.h"

#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "shell/DocumentTitle.h"
#include "shell/StartFolder.h"
#include "shell/qt/AboutDialog.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/GroupCommands.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/PreviewPage.h"
#include "shell/qt/ProjectPage.h"
#include "shell/qt/SampleGridPage.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace vintrel {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

const char* kProjectFilter = "Sample Project (*.prj)";

}  // namespace

CSampleApp::CSampleApp(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store), library_(settings_), doc_(settings_) {
    builder_ = [this](SamplePropertySheet& sheet) {
        sheet.AddPage(new ProjectPage(settings_), "Project");
        auto* samples = new SampleGridPage;
        samples->SetLibrary(&library_);
        GroupCommands::Connect(*samples, library_);
        sheet.AddPage(samples, "Sample");
        auto* analyses = new AnalytePage;
        analyses->SetLibrary(&library_);
        GroupCommands::Connect(*analyses, library_);
        sheet.AddPage(analyses, "Analysis");
        sheet.AddPage(new PreviewPage(settings_), "Preview");
        return true;
    };
    prompts_.askSaveChanges = [this](const QString& question) {
        return QMessageBox::question(frame_.get(), kAppName, question,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                     QMessageBox::Yes);
    };
    prompts_.openFileName = [this](const QString& dir) {
        return QFileDialog::getOpenFileName(frame_.get(), "Open", dir,
                                            QString(kProjectFilter) + ";;All Files (*)");
    };
    prompts_.saveFileName = [this](const QString& suggested) {
        QFileDialog dialog(frame_.get(), "Save As", suggested, kProjectFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("prj");
        dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    };
}

CSampleApp::~CSampleApp() {
    if (help_) {
        delete help_;
    }
}

bool CSampleApp::HasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

CSampleView* CSampleApp::View() const {
    return frame_ ? frame_->View() : nullptr;
}

void CSampleApp::SetSheetBuilder(CSampleView::SheetBuilder builder) {
    builder_ = std::move(builder);
    if (CSampleView* view = View()) {
        view->SetSheetBuilder(builder_);
    }
}

void CSampleApp::Report(const QString& text) {
    vintrel::Report(kAppCaption, Utf8OrCp1252ToCp1252(text.toStdString()), MessageIcon::Warning);
}

void CSampleApp::CreateFrame() {
    frame_ = std::make_unique<CMainFrame>(*this);
    frame_->View()->SetSheetBuilder(builder_);
}

int CSampleApp::InitInstance(const CommandLine& line) {
    settings_.LoadSettings(store_);
    recent_.ReadList(store_);
    // The store calls this once, at its first failed write (or at once for a file it
    // refused); the box waits for the window so that it sits over it, not in its place.
    store_.OnWriteFailure([this](const std::string& error) {
        settingsFailure_ = error;
        if (frame_ && frame_->isVisible()) {
            TellSettingsFailure();
        }
    });
    doc_.NewProject();
    CreateFrame();

    if (line.action == CommandLine::Action::Open || line.action == CommandLine::Action::Print) {
        QString path = QFileInfo(FromUtf8(line.file)).absoluteFilePath();
        std::string error;
        if (!doc_.ReadProject(path.toStdString(), error)) {
            std::fprintf(stderr, "vintrel: cannot open the project %s\n", error.c_str());
            if (HasDisplay()) {
                Report("The project could not be opened.\n\n" + FromUtf8(error));
            }
            return 1;
        }
        recent_.Add(doc_.FilePath);
    }
    frame_->View()->OnInitialUpdate();
    frame_->UpdateTitle();

    if (line.action == CommandLine::Action::Print) {
        return frame_->View()->OnFilePrint(WindowPrintMode::Direct) ? 0 : 1;
    }

    frame_->show();
    frame_->activateWindow();
    if (HasDisplay()) {
        frame_->raise();
    }
    TellSettingsFailure();
    // The window is painted before the libraries load, so a large library does not keep an
    // empty screen waiting.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    library_.LoadGroupLibrary(GroupKind::SampleLibrary);
    library_.LoadGroupLibrary(GroupKind::AnalyteLibrary);
    frame_->View()->GroupLibraryChanged();
    return -1;
}

void CSampleApp::ExitInstance() {
    if (help_) {
        help_->close();
    }
    settings_.SaveSettings(store_);
    recent_.WriteList(store_);
    // The last chance to say so when the window never showed or the first failure is now.
    TellSettingsFailure();
    library_.Clear();
}

void CSampleApp::TellSettingsFailure() {
    if (settingsFailure_.empty() || settingsFailureTold_) {
        return;
    }
    settingsFailureTold_ = true;
    vintrel::Report(kAppCaption,
                    "Your settings cannot be saved.\n\n" + Utf8OrCp1252ToCp1252(settingsFailure_) +
                        "\n\nVintrel keeps running; settings changed from now on are lost when it "
                        "closes.",
                    MessageIcon::Warning);
}

bool CSampleApp::SaveModified() {
    if (CSampleView* view = View()) {
        view->CommitEdits();
        // The Project tab keeps its edits until it is left; the others store after each.
        if (view->ActivePage() == 1) {
            view->StoreActivePage();
        }
    }
    if (!doc_.IsModified()) {
        return true;
    }
    switch (prompts_.askSaveChanges(FromUtf8(SaveChangesQuestion(doc_.FilePath)))) {
        case QMessageBox::Yes:
            return OnFileSave();
        case QMessageBox::No:
            return true;
        default:
            return false;
    }
}

bool CSampleApp::OnFileNew() {
    if (!SaveModified()) {
        return false;
    }
    doc_.NewProject();
    View()->OnInitialUpdate();
    emit documentChanged();
    return true;
}

bool CSampleApp::OnFileOpen() {
    QString path = prompts_.openFileName(FromUtf8(DialogFolder()));
    if (path.isEmpty()) {
        return false;
    }
    return OpenDocumentFile(path);
}

bool CSampleApp::OpenDocumentFile(const QString& path) {
    if (!SaveModified()) {
        return false;
    }
    QString full = QFileInfo(path).absoluteFilePath();
    std::string error;
    if (!doc_.ReadProject(full.toStdString(), error)) {
        Report("The project could not be opened.\n\n" + FromUtf8(error));
        recent_.Remove(full.toStdString());
        emit documentChanged();
        return false;
    }
    recent_.Add(doc_.FilePath);
    lastFolder_ = FolderOf(doc_.FilePath);
    View()->OnInitialUpdate();
    emit documentChanged();
    return true;
}

bool CSampleApp::OnFileSave() {
    if (doc_.FilePath.empty()) {
        return OnFileSaveAs();
    }
    return DoSave(FromUtf8(doc_.FilePath));
}

bool CSampleApp::OnFileSaveAs() {
    QString suggested = doc_.FilePath.empty() ? FromUtf8(DialogFolder()) + "/" + kUntitled + ".prj"
                                              : FromUtf8(doc_.FilePath);
    QString path = prompts_.saveFileName(suggested);
    if (path.isEmpty()) {
        return false;
    }
    return DoSave(path);
}

bool CSampleApp::DoSave(const QString& path) {
    if (CSampleView* view = View()) {
        view->CommitEdits();
        // What the Project tab refuses would not be what the file says.
        if (view->ActivePage() == SamplePage::kProject && !view->CheckActivePage()) {
            return false;
        }
        view->StoreActivePage();
    }
    std::string error;
    if (!doc_.WriteProject(QFileInfo(path).absoluteFilePath().toStdString(), error)) {
        // The document keeps its path and its modified flag: nothing typed is lost, and
        // Save As can put it elsewhere.
        Report("The project could not be saved.\n\n" + FromUtf8(error) +
               "\n\nYour changes are still open; use Save As to save them elsewhere.");
        return false;
    }
    recent_.Add(doc_.FilePath);
    lastFolder_ = FolderOf(doc_.FilePath);
    emit documentChanged();
    return true;
}

std::string CSampleApp::DialogFolder() const {
    return StartFolder(lastFolder_, Cp1252ToUtf8(settings_.ProjectDir),
                       QDir::homePath().toStdString());
}

void CSampleApp::OnAppAbout() {
    AboutDialog about(frame_.get());
    about.exec();
}

void CSampleApp::ShowHelp(const QString& anchor) {
    if (!help_) {
        help_ = new HelpWindow(frame_.get());
    }
    help_->ShowSection(anchor);
}

void CSampleApp::OnEditGroup(GroupKind kind) {
    CSampleView* view = View();
    if (kind == GroupKind::SampleLibrary) {
        GroupCommands::EditSampleGroups(frame_.get(), library_, view->SamplesPage());
    } else {
        GroupCommands::EditAnalysisGroups(frame_.get(), library_, view->AnalysesPage());
    }
}

void CSampleApp::OnOptions() {
    // The sheet writes the settings and reloads both libraries on OK.
    CSampleView* view = View();
    GroupCommands::Options(frame_.get(), settings_, store_, library_, view->SamplesPage(),
                           view->AnalysesPage());
}

}  // namespace vintrel
