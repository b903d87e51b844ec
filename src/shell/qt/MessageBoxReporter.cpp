/*
 * Maps the core's message icon onto a QMessageBox icon (None gives no icon). It converts the
 * caption and text from CP-1252 to UTF-8 and shows a modal box with one OK button over the active
 * window.
 */
#include "shell/qt/MessageBoxReporter.h"

#include "platform/Cp1252.h"

#include <QApplication>
#include <QMessageBox>

namespace vintrel {

void MessageBoxReporter::Show(const Message& message) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (message.icon) {
        case MessageIcon::Information:
            icon = QMessageBox::Information;
            break;
        case MessageIcon::Warning:
            icon = QMessageBox::Warning;
            break;
        case MessageIcon::Error:
            icon = QMessageBox::Critical;
            break;
        case MessageIcon::None:
            break;
    }
    QMessageBox box(icon, QString::fromStdString(Cp1252ToUtf8(message.caption)),
                    QString::fromStdString(Cp1252ToUtf8(message.text)), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace vintrel
