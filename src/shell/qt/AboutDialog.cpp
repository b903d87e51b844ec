/*
 * The constructor builds the About box on a grid: an icon spanning two rows on the left, the name
 * with its version above a short description in the middle column, and a default OK button on the
 * right that accepts the dialog.
 */
#include "shell/qt/AboutDialog.h"

#include "platform/Version.h"
#include "shell/qt/AppIcon.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace vintrel {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Vintrel");
    setObjectName("AboutDialog");
    auto* layout = new QGridLayout(this);

    auto* icon = new QLabel(this);
    QIcon appIcon = AppIcon();
    // If AppIcon yields a null icon, the style's information icon takes its place.
    if (appIcon.isNull()) {
        appIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    icon->setPixmap(appIcon.pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon, 0, 0, 2, 1);

    auto* name = new QLabel(QStringLiteral("Vintrel Version ") + kVersion, this);
    name->setObjectName("aboutName");
    layout->addWidget(name, 0, 1);
    auto* notice = new QLabel(
        "Labels for the containers of environmental samples,\non laser sheets or continuous "
        "dot-matrix stock.",
        this);
    notice->setObjectName("aboutNotice");
    layout->addWidget(notice, 1, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    // Only the text column stretches, so extra width goes to the labels rather than to the icon or
    // button.
    layout->setColumnStretch(1, 1);
    // The dialog is fixed at the size its layout asks for, so it cannot be resized.
    setFixedSize(sizeHint());
}

}  // namespace vintrel
