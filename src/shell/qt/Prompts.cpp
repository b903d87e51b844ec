/*
 * Builds the window's Prompts, each a lambda that calls parent() at the moment it asks, so a box
 * opens over whatever window exists then. The boxes with their own buttons turn the click back
 * into a standard button the caller tests: Overwrite gives Save, Save As... gives SaveAll, Open
 * gives Open, Discard gives Discard, and any other way out gives Cancel. The open-anyway question
 * writes to stderr and answers false when there is no display.
 */
#include "shell/qt/Prompts.h"

#include "shell/DocumentTitle.h"
#include "shell/qt/CSampleApp.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPushButton>

#include <cstdio>

namespace vintrel {
namespace {

// Shared by Open and Save As; Open adds an All Files entry after it.
const char* kProjectFilter = "Sample Project (*.prj)";

}  // namespace

Prompts WindowPrompts(std::function<QWidget*()> parent) {
    Prompts prompts;
    // Yes is the default, so Enter answers Save.
    prompts.askSaveChanges = [parent](const QString& question) {
        return QMessageBox::question(parent(), kAppName, question,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                     QMessageBox::Yes);
    };
    prompts.askChangedOnDisk = [parent](const QString& question) {
        // NoButton, so only the buttons added below appear.
        QMessageBox box(QMessageBox::Warning, kAppName, question, QMessageBox::NoButton, parent());
        box.setInformativeText(
            QCoreApplication::translate("Prompts",
                                        "Overwrite replaces what the other program saved with this "
                                        "window's project; Save As... keeps both."));
        QPushButton* overwrite = box.addButton(QCoreApplication::translate("Prompts", "&Overwrite"),
                                               QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(QCoreApplication::translate("Prompts", "Save &As..."),
                                            QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(saveAs);
        box.setEscapeButton(cancel);
        box.exec();
        // Any way out other than Overwrite or Save As..., Escape included, reads as Cancel.
        if (box.clickedButton() == overwrite) {
            return QMessageBox::Save;
        }
        // SaveAll stands for Save As... here, as the caller expects.
        return box.clickedButton() == saveAs ? QMessageBox::SaveAll : QMessageBox::Cancel;
    };
    prompts.askRecovery = [parent](const QString& question) {
        QMessageBox box(QMessageBox::Question, kAppName, question, QMessageBox::NoButton, parent());
        box.setInformativeText(QCoreApplication::translate(
            "Prompts",
            "Open shows the recovered project; save it to keep it. "
            "Discard deletes the recovery copy. Later asks again at the "
            "next start."));
        QPushButton* open =
            box.addButton(QCoreApplication::translate("Prompts", "&Open"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QCoreApplication::translate("Prompts", "&Discard"),
                                             QMessageBox::DestructiveRole);
        QPushButton* later = box.addButton(QCoreApplication::translate("Prompts", "&Later"),
                                           QMessageBox::RejectRole);
        box.setDefaultButton(open);
        // Escape means Later, which returns Cancel, so the recovery copy is kept and asked about
        // at the next start.
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == open) {
            return QMessageBox::Open;
        }
        // Only Discard gives Discard; Later and any other way out give Cancel.
        return box.clickedButton() == discard ? QMessageBox::Discard : QMessageBox::Cancel;
    };
    prompts.askOpenAnyway = [parent](const QString& question, const QString& details) {
        // Without a display no one can answer, so the file stays closed and the reason goes to
        // stderr.
        if (!CSampleApp::HasDisplay()) {
            // Nobody to answer (vintrel -p on a server): said where it can be read, not opened.
            std::fprintf(stderr, "vintrel: %s\n%s\nvintrel: not opened\n",
                         question.toLocal8Bit().constData(), details.toLocal8Bit().constData());
            return false;
        }
        QMessageBox box(QMessageBox::Warning, kAppName, question, QMessageBox::NoButton, parent());
        box.setInformativeText(details + "\n\n" +
                               QCoreApplication::translate(
                                   "Prompts",
                                   "Opened anyway, the project shows what could be read; saving "
                                   "it writes that over the file."));
        QPushButton* open = box.addButton(QCoreApplication::translate("Prompts", "&Open Anyway"),
                                          QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        // Cancel is both default and escape, so only a click on Open Anyway returns true.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == open;
    };
    prompts.openFileName = [parent](const QString& dir) {
        return QFileDialog::getOpenFileName(parent(), "Open", dir,
                                            QString(kProjectFilter) + ";;All Files (*)");
    };
    prompts.saveFileName = [parent](const QString& suggested) {
        // suggested serves as the starting path and, through selectFile, as the proposed name.
        QFileDialog dialog(parent(), "Save As", suggested, kProjectFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A typed name without a suffix gets ".prj" added.
        dialog.setDefaultSuffix("prj");
        dialog.selectFile(suggested);
        // Empty when the dialog is rejected or returns no file.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    };
    return prompts;
}

}  // namespace vintrel
