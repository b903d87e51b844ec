/*
 * Implements the default message boxes of the group dialogs. One is a plain OK/Cancel question.
 * The other is a three-way choice for a group that another program changed on disk. In that box,
 * the informative text and the destructive button's label depend on whether the pending action
 * writes the group or removes it.
 */
#include "groups/qt/GroupText.h"

#include <QMessageBox>
#include <QPushButton>

namespace vintrel {

bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) {
    // OK is the default button; closing the box in any other way counts as Cancel.
    return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

ChangedGroupAnswer AskChangedGroup(QWidget* parent, const QString& groupName, ChangedGroupUse use) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Group Changed"),
                    QObject::tr("%1 was changed by another program.").arg(groupName),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(
        use == ChangedGroupUse::Remove
            ? QObject::tr("Reload keeps the group as it is now: your removal is undone. "
                          "Remove deletes it, the other program's changes with it.")
            : QObject::tr("Reload shows the group as it is now and drops your changes to it; "
                          "Overwrite saves your version over the other program's."));
    // After exec the clicked button is compared by pointer, since these custom buttons have no
    // standard-button value of their own.
    QPushButton* reload = box.addButton(QObject::tr("&Reload"), QMessageBox::AcceptRole);
    // Removing writes nothing over the group: the button says what it does.
    QPushButton* overwrite = box.addButton(
        use == ChangedGroupUse::Remove ? QObject::tr("Re&move") : QObject::tr("&Overwrite"),
        QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Cancel is both the default and the Escape button, so neither Enter nor Escape overwrites or
    // removes a group.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == reload) {
        return ChangedGroupAnswer::Reload;
    }
    // Anything other than Reload or the destructive button, Escape included, gives Cancel.
    return box.clickedButton() == overwrite ? ChangedGroupAnswer::Overwrite
                                            : ChangedGroupAnswer::Cancel;
}

}  // namespace vintrel
