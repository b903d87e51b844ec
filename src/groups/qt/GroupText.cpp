#include "groups/qt/GroupText.h"

#include <QMessageBox>

namespace vintrel {

bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

}  // namespace vintrel
