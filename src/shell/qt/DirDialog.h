#pragma once
// A directory picker titled "Select Directory": starts in the given directory and answers
// the full path of the directory chosen.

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
