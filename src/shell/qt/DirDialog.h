#pragma once
// A directory picker titled "Select Directory": starts in the given directory, shows the
// full path of the folder it would choose in its name box, and answers that full path.

#include <QFileDialog>

namespace vintrel {

class DirDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit DirDialog(const QString& initialDirectory, QWidget* parent = nullptr);

    // The full path of the chosen directory (the one selected, else the one open).
    QString CurrentDirectory() const;
};

}  // namespace vintrel
