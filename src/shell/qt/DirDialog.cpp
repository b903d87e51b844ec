#include "shell/qt/DirDialog.h"

#include <QDir>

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
}

QString DirDialog::CurrentDirectory() const {
    QStringList chosen = selectedFiles();
    QString path = chosen.isEmpty() ? directory().absolutePath() : chosen.front();
    return QDir::cleanPath(QDir(path).absolutePath());
}

}  // namespace vintrel
