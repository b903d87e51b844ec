#include "shell/qt/DirDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vintrel {

DirDialog::DirDialog(const QString& initialDirectory, QWidget* parent)
    : QFileDialog(parent, tr("Select Directory"), initialDirectory) {
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, true);
    // Our own dialog, so the labels below show everywhere (a desktop's native picker ignores
    // them).
    setOption(QFileDialog::DontUseNativeDialog, true);
    setLabelText(QFileDialog::Accept, tr("&Ok"));
    setLabelText(QFileDialog::Reject, tr("&Cancel"));
    setLabelText(QFileDialog::FileName, tr("Directory:"));
    if (!initialDirectory.isEmpty() && QDir(initialDirectory).exists()) {
        setDirectory(initialDirectory);
    }
    // Only directories are picked: the file-type choice has nothing to offer.
    for (const char* name : {"fileTypeCombo", "fileTypeLabel"}) {
        if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
            widget->hide();
        }
    }
    // The name box shows the full path of the folder that OK would choose, not only its last
    // part: the folder entered, or the one picked in the list. Queued, so the path comes
    // after the dialog has put the bare name there itself.
    if (auto* name = findChild<QLineEdit*>(QLatin1String("fileNameEdit"))) {
        auto showFull = [this, name](const QString& path) {
            if (!path.isEmpty() && QFileInfo(path).isDir() && !name->hasFocus()) {
                // Quietly: the dialog would take the new text as typed and pick again.
                QSignalBlocker quiet(name);
                name->setText(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
            }
        };
        connect(this, &QFileDialog::currentChanged, this, showFull, Qt::QueuedConnection);
        connect(this, &QFileDialog::directoryEntered, this, showFull, Qt::QueuedConnection);
        showFull(directory().absolutePath());
    }
}

QString DirDialog::CurrentDirectory() const {
    QStringList chosen = selectedFiles();
    QString path = chosen.isEmpty() ? directory().absolutePath() : chosen.front();
    return QDir::cleanPath(QDir(path).absolutePath());
}

}  // namespace vintrel
