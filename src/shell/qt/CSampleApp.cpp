#include "shell/qt/CSampleApp.h"

#include "platform/Cp1252.h"
#include "platform/Display.h"
#include "platform/FileIo.h"
#include "platform/FileLock.h"
#include "platform/Reporter.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "project/ProjectFileCheck.h"
#include "shell/DocumentTitle.h"
#include "shell/StartFolder.h"
#include "shell/qt/AboutDialog.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/GroupCommands.h"
#include "shell/qt/HelpKey.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/PreviewPage.h"
#include "shell/qt/ProjectPage.h"
#include "shell/qt/Prompts.h"
#include "shell/qt/SampleGridPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace vintrel {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A path as the file system spells it, and back for the screen (a name that is not UTF-8
// shows with replacement characters but is opened and saved by its bytes).
std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString PathText(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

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
    prompts_ = WindowPrompts([this] { return static_cast<QWidget*>(frame_.get()); });
    // Recovery copies go beside the settings file; settings kept in memory or sent into a
    // device have no folder of their own, and then there are none.
    std::string folder;
    if (!store.InMemory() && !store.Path().empty() && !IsWrittenInPlace(store.Path())) {
        folder = std::filesystem::path(store.Path()).parent_path().string();
        if (folder.empty()) {
            folder = ".";
        }
    }
    recovery_ = std::make_unique<RecoveryFile>(folder, long(::getpid()));
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setInterval(2 * 60 * 1000);
    connect(recoveryTimer_, &QTimer::timeout, this, &CSampleApp::WriteRecovery);
}

CSampleApp::~CSampleApp() {
    if (help_) {
        delete help_;
    }
}

bool CSampleApp::HasDisplay() {
    return IsDisplayPlatform(QGuiApplication::platformName().toStdString());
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
    if (!helpKey_) {
        helpKey_ = new HelpKey(
            frame_.get(), [this](const QString& anchor, QWidget* over) { ShowHelp(anchor, over); },
            this);
        qApp->installEventFilter(helpKey_);
    }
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
        // The argument's bytes are the path, whatever they spell (caf\xe9.prj is a file too).
        std::string error;
        switch (ReadProjectAsking(line.file, error)) {
            case ReadResult::Opened:
                break;
            case ReadResult::Declined:
                return 1;
            case ReadResult::Failed:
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
    OfferRecovery();
    recoveryTimer_->start();
    return -1;
}

void CSampleApp::OfferRecovery() {
    if (recovery_->Path().empty()) {
        return;  // settings in memory: no copies are written, none are looked for
    }
    // Wherever a copy may have gone: the settings folder, beside a recent project, the
    // temporary folder.
    std::vector<std::string> folders{std::filesystem::path(recovery_->Path()).parent_path().string()};
    for (const std::string& project : recent_.Paths()) {
        folders.push_back(std::filesystem::path(project).parent_path().string());
    }
    folders.push_back(recovery_->TemporaryFolder());
    for (const RecoveryCopy& copy : RecoveryFile::Find(folders)) {
        QString name = copy.projectPath.empty() ? tr("a new project")
                                                : QFileInfo(PathText(copy.projectPath)).fileName() +
                                                      " (" + PathText(copy.projectPath) + ")";
        QString question =
            tr("Vintrel was closed without saving the changes to %1. A recovery copy of them "
               "was written %2.")
                .arg(name, copy.written.empty() ? tr("before it closed")
                                                : tr("at %1").arg(FromUtf8(copy.written)));
        switch (prompts_.askRecovery(question)) {
            case QMessageBox::Open: {
                if (!SaveModified()) {
                    return;
                }
                std::string error;
                if (!doc_.ReadProject(copy.path, error)) {
                    Report("The recovery copy could not be opened.\n\n" + FromUtf8(error));
                    continue;
                }
                doc_.TakeRecoveredProject(copy.projectPath, copy.baseline);
                recovery_->TakeOver(copy);
                View()->OnInitialUpdate();
                frame_->UpdateTitle();
                emit documentChanged();
                return;  // one project at a time: the others are offered at the next start
            }
            case QMessageBox::Discard:
                RecoveryFile::Discard(copy);
                break;
            default:
                break;
        }
    }
}

bool CSampleApp::WriteRecovery() {
    // A Project-tab box being typed in has not reached the document yet: its text counts.
    const CSampleView* view = View();
    const std::string bytes = view ? view->RecoveryBytes() : doc_.ProjectBytes();
    if (!doc_.IsModified() && (!view || bytes == doc_.ProjectBytes())) {
        recovery_->Remove();
        return false;
    }
    std::string error;
    if (!recovery_->Write(bytes, doc_.FilePath, doc_.Stamp(), error)) {
        std::fprintf(stderr, "vintrel: the recovery copy could not be written anywhere: %s\n",
                     error.c_str());
        return false;
    }
    return true;
}

namespace {

int gSignalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    int saved = errno;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void CSampleApp::CloseOnSignals() {
    // The handler only writes a byte; the window hears it in its event loop (also inside a
    // dialog's), where closing it is safe.
    if (gSignalPipe[0] >= 0 || ::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(gSignalPipe[0], buffer, sizeof buffer) > 0) {
        }
        OnTerminateSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

void CSampleApp::OnTerminateSignal() {
    if (terminating_) {
        return;
    }
    terminating_ = true;
    // Nobody may be there to answer a box: what would be said goes to stderr.
    StderrReporter quiet;
    ScopedReporter scope(quiet);
    if (CSampleView* view = View(); view && view->ActivePage() == SamplePage::kProject) {
        view->StoreActivePage();  // the Project tab keeps its edits until it is left
    }
    const bool kept = WriteRecovery();
    if (recovery_->Path().empty()) {
        // Settings in memory: no recovery copies at all.
    } else if (kept) {
        // The last line a logout leaves: where the unsaved work is.
        std::fprintf(stderr, "vintrel: closed by a signal; the unsaved changes are in %s\n",
                     recovery_->Path().c_str());
    } else if (doc_.IsModified()) {
        std::fprintf(stderr, "vintrel: closed by a signal; the unsaved changes are lost\n");
    }
    if (frame_) {
        frame_->close();  // as File > Exit, without the question (see SaveModified)
    }
    // Heard during start-up (its processEvents), before the event loop runs, exit() would
    // be lost and the program would wait for ever: the loop is left as soon as it runs.
    if (QThread::currentThread()->loopLevel() == 0) {
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    } else {
        QCoreApplication::exit(0);
    }
}

void CSampleApp::ExitInstance() {
    if (help_) {
        help_->close();
    }
    settings_.SaveSettings(store_);
    recent_.WriteList(store_);
    if (!terminating_) {
        // Closed by the user, who saved or chose not to: nothing is left to recover.
        recovery_->Remove();
    }
    // The last chance to say so when the window never showed or the first failure is now;
    // after a signal nobody may be there to close a box, so it goes to stderr.
    if (terminating_) {
        StderrReporter quiet;
        ScopedReporter scope(quiet);
        TellSettingsFailure();
    } else {
        TellSettingsFailure();
    }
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
    if (terminating_) {
        return true;  // the unsaved changes are in the recovery copy
    }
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
    const std::string full = PathBytes(QFileInfo(path).absoluteFilePath());
    std::string error;
    switch (ReadProjectAsking(full, error)) {
        case ReadResult::Opened:
            break;
        case ReadResult::Declined:
            return false;  // the project on screen stays as it was
        case ReadResult::Failed:
            Report("The project could not be opened.\n\n" + FromUtf8(error));
            recent_.Remove(full);
            emit documentChanged();
            return false;
    }
    recent_.Add(doc_.FilePath);
    lastFolder_ = FolderOf(doc_.FilePath);
    View()->OnInitialUpdate();
    emit documentChanged();
    return true;
}

CSampleApp::ReadResult CSampleApp::ReadProjectAsking(const std::string& path, std::string& error) {
    CSampleDoc read(settings_);
    {
        // "Bad format" and "The file ends early" would come one box per line of a file that
        // is not a project at all, with no file named; the damage they stand for is said
        // below, once.
        CollectingReporter held;
        ScopedReporter scope(held);
        if (!read.ReadProject(path, error)) {
            return ReadResult::Failed;
        }
    }
    std::string bytes, readError;
    ReadFile(path, bytes, readError);  // the same file again, for what the reader does not keep
    const std::vector<FileProblem> problems = ProjectFileProblems(read, bytes);
    if (!problems.empty()) {
        const QString name = QFileInfo(PathText(read.FilePath)).fileName();
        const QString question = tr("%1 is not a sound Vintrel project file (%2).")
                                     .arg(name, PathText(FolderOf(read.FilePath)));
        if (!prompts_.askOpenAnyway ||
            !prompts_.askOpenAnyway(question, FromUtf8(ProblemLines(problems)))) {
            return ReadResult::Declined;
        }
    }
    doc_ = std::move(read);
    return ReadResult::Opened;
}

bool CSampleApp::OnFileSave() {
    if (doc_.FilePath.empty()) {
        return OnFileSaveAs();
    }
    return SaveTo(doc_.FilePath);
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
    return SaveTo(PathBytes(QFileInfo(path).absoluteFilePath()));
}

bool CSampleApp::SaveTo(const std::string& target) {
    if (CSampleView* view = View()) {
        view->CommitEdits();
        // What the Project tab refuses would not be what the file says.
        if (view->ActivePage() == SamplePage::kProject && !view->CheckActivePage()) {
            return false;
        }
        view->StoreActivePage();
    }
    // The check and the write hold the project's lock, so an import that lands between them
    // waits and then adds its rows to what this window wrote, instead of being replaced.
    FileLock lock(target);
    if (!LockForSave(lock, target)) {
        return false;
    }
    if (!doc_.FilePath.empty() && target == doc_.FilePath && doc_.ChangedOnDisk()) {
        // A LIMS import or a colleague saved the project since it was opened here. Nobody
        // waits on the lock while the question is asked.
        lock.Release();
        QString question = tr("%1 was changed by another program since you opened it.")
                               .arg(QFileInfo(PathText(target)).fileName());
        switch (prompts_.askChangedOnDisk(question)) {
            case QMessageBox::Save:
                break;
            case QMessageBox::SaveAll:
                return OnFileSaveAs();
            default:
                return false;
        }
        if (!LockForSave(lock, target)) {
            return false;
        }
    }
    std::string error;
    if (!doc_.WriteProject(target, error)) {
        // The document keeps its path and its modified flag: nothing typed is lost, and
        // Save As can put it elsewhere.
        Report("The project could not be saved.\n\n" + FromUtf8(error) +
               "\n\nYour changes are still open; use Save As to save them elsewhere.");
        return false;
    }
    recent_.Add(doc_.FilePath);
    lastFolder_ = FolderOf(doc_.FilePath);
    recovery_->Remove();
    if (CSampleView* view = View()) {
        view->MarkSaved();  // undoing back to here is the saved project again
    }
    emit documentChanged();
    return true;
}

bool CSampleApp::LockForSave(FileLock& lock, const std::string& target) {
    LockWait wait;
    bool told = false;
    wait.progress = [this, &target, &told](const std::string& holder, int) {
        if (frame_) {
            told = true;
            frame_->statusBar()->showMessage(
                tr("Waiting for %1 to finish writing %2...")
                    .arg(FromUtf8(holder), QFileInfo(PathText(target)).fileName()));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    const bool locked = lock.Acquire(wait);
    if (frame_ && told) {
        frame_->statusBar()->clearMessage();
    }
    if (!locked) {
        Report("The project could not be saved.\n\n" + FromUtf8(target + ": " + lock.Error()) +
               "\n\nYour changes are still open; try again in a moment.");
    }
    return locked;
}

std::string CSampleApp::DialogFolder() const {
    return StartFolder(lastFolder_, Cp1252ToUtf8(settings_.ProjectDir),
                       QDir::homePath().toStdString());
}

void CSampleApp::OnAppAbout() {
    AboutDialog about(frame_.get());
    about.exec();
}

void CSampleApp::ShowHelp(const QString& anchor, QWidget* over) {
    // A modal dialog blocks every window but its own children: the guide asked for from one
    // opens as its child, so that it can be read while the dialog waits (and goes with it).
    QWidget* owner = frame_.get();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && over && modal == over) {
        owner = modal;
    }
    if (help_ && help_->parentWidget() != owner) {
        delete help_;
    }
    if (!help_) {
        help_ = new HelpWindow(owner);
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
