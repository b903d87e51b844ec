#pragma once
// Help > About Vintrel: the program's icon, name and version, and a notice line.

#include <QDialog>

namespace vintrel {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace vintrel
