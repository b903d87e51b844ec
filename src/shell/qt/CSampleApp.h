#pragma once
// The application object: it reads the settings at start-up, owns the remembered settings,
// the two group libraries, the one project document and the main window, carries out the
// command line and the File commands, and writes the settings at exit.
//
//   CSampleApp app(store);                  // the settings file (or one in memory)
//   int status = app.InitInstance(line);    // -1: go on into the event loop
//   if (status < 0) status = qApp->exec();
//   app.ExitInstance();
//
// Questions and file dialogs go through Prompts (shell/qt/Prompts.h) so that tests can
// answer them.

#include "groups/GroupLibrary.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"
#include "shell/CommandLine.h"
#include "shell/RecentFileList.h"
#include "shell/RecoveryFile.h"
#include "shell/qt/CSampleView.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/Prompts.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace vintrel {

class CMainFrame;
class FileLock;
class HelpKey;
class SettingsStore;

class CSampleApp : public QObject {
    Q_OBJECT
public:
    using Prompts = vintrel::Prompts;

    explicit CSampleApp(SettingsStore& store, QObject* parent = nullptr);
    ~CSampleApp() override;

    // Start-up: settings, the command line, the window, the group libraries. Answers -1 when
    // the program goes on with its window, else the exit status (after -p, after a project
    // that cannot be opened).
    int InitInstance(const CommandLine& line);
    // Shutdown: the settings and the recent-file list are written, the groups dropped.
    void ExitInstance();

    // SIGTERM and SIGHUP (a logout, a closed terminal) close the window as File > Exit
    // does, without asking: unsaved changes go to the recovery copy, the settings are
    // written. Called once, by main.
    void CloseOnSignals();
    // What such a signal does (tests call it directly): the event loop is left afterwards.
    void OnTerminateSignal();
    // A signal closed the window; when that happened during start-up, before the event loop
    // ran, there is no loop to leave and main must not start one.
    bool Terminated() const { return terminating_; }
    // Writes the recovery copy when the project has unsaved changes (true when one was
    // written), removes it when not.
    bool WriteRecovery();
    const RecoveryFile* Recovery() const { return recovery_.get(); }
    RecoveryFile* Recovery() { return recovery_.get(); }
    // True when start-up showed a window a user can see (not the offscreen platform).
    static bool HasDisplay();

    AppSettings& Settings() { return settings_; }
    GroupLibrary& Library() { return library_; }
    CSampleDoc& Doc() { return doc_; }
    RecentFileList& RecentFiles() { return recent_; }
    CMainFrame* Frame() const { return frame_.get(); }
    CSampleView* View() const;
    Prompts& GetPrompts() { return prompts_; }
    // How the view fills a new sheet with its pages.
    void SetSheetBuilder(CSampleView::SheetBuilder builder);

    // File New, Open, Save, Save As. Each answers whether it went through.
    bool OnFileNew();
    bool OnFileOpen();
    bool OpenDocumentFile(const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    bool DoSave(const QString& path);
    // Save to a path given as the file system's bytes.
    bool SaveTo(const std::string& path);
    // Takes the lock of the file Save writes, telling in the status bar while it waits;
    // false after saying that another program kept it.
    bool LockForSave(FileLock& lock, const std::string& target);
    // The question before the project is replaced or the window closes: true when the work
    // was saved or may go.
    bool SaveModified();

    void OnAppAbout();
    // The user guide, at a section when anchor is not empty; over: the window F1 was
    // pressed in, when not the main window.
    void ShowHelp(const QString& anchor = {}, QWidget* over = nullptr);
    HelpWindow* Help() const { return help_; }

    // Edit Group and Options, with what follows their OK.
    void OnEditGroup(GroupKind kind);
    void OnOptions();

signals:
    // The document's path or the recent-file list changed.
    void documentChanged();

private:
    void CreateFrame();
    void Report(const QString& text);
    // At start: offers each recovery copy a program that is no longer running left behind.
    void OfferRecovery();
    // One box, once per run, when the settings file cannot be written: which file and why.
    void TellSettingsFailure();
    // Reads a project into the document as File Open does, the reader's own boxes held back:
    // a file that is not what it seems is told once and opened only when the user says so.
    enum class ReadResult { Opened, Declined, Failed };
    ReadResult ReadProjectAsking(const std::string& path, std::string& error);
    // Where Open and Save As start (shell/StartFolder.h).
    std::string DialogFolder() const;

    SettingsStore& store_;
    AppSettings settings_;
    GroupLibrary library_;
    CSampleDoc doc_;
    RecentFileList recent_;
    Prompts prompts_;
    CSampleView::SheetBuilder builder_;
    std::unique_ptr<CMainFrame> frame_;
    QPointer<HelpWindow> help_;
    HelpKey* helpKey_ = nullptr;
    std::unique_ptr<RecoveryFile> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    bool terminating_ = false;
    std::string settingsFailure_;  // "PATH: reason", empty while the settings save
    bool settingsFailureTold_ = false;
    std::string lastFolder_;  // of the project opened or saved last (UTF-8)
};

}  // namespace vintrel
