#pragma once
// The window's questions and file dialogs, each one function, so that tests can answer them
// in place of a user (CSampleApp::GetPrompts).

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace vintrel {

struct Prompts {
    // "Save changes to NAME?": Yes, No or Cancel.
    std::function<QMessageBox::StandardButton(const QString& question)> askSaveChanges;
    // A project to open, starting in dir; empty when cancelled.
    std::function<QString(const QString& dir)> openFileName;
    // Where to save, proposing suggested (a full path); empty when cancelled.
    std::function<QString(const QString& suggested)> saveFileName;
    // "NAME was changed by another program since you opened it": Save (overwrite it),
    // SaveAll (Save As...) or Cancel.
    std::function<QMessageBox::StandardButton(const QString& question)> askChangedOnDisk;
    // A recovery copy found at start: Open, Discard, or Cancel (ask again next time).
    std::function<QMessageBox::StandardButton(const QString& question)> askRecovery;
    // A file that is not what it seems (damaged, not a project, UTF-8 text): question
    // names the file, details lists what is wrong. True opens it anyway.
    std::function<bool(const QString& question, const QString& details)> askOpenAnyway;
};

// The message boxes and file dialogs a user answers, each over the window parent() gives when
// it asks (none before the window exists).
Prompts WindowPrompts(std::function<QWidget*()> parent);

}  // namespace vintrel
