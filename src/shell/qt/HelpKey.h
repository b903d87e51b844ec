#pragma once
// F1 in a dialog: the main window's F1 command cannot reach a dialog (a modal one blocks it,
// a modeless one is another window), so F1 is caught on its way to any dialog and opens the
// guide at that dialog's section (shell/HelpTopics.h), over the dialog.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <functional>

namespace vintrel {

class HelpKey : public QObject {
    Q_OBJECT
public:
    // show: opens the guide at an anchor ("" for its contents) over the given window.
    // mainWindow: the window whose own F1 command serves it (its key is left alone).
    HelpKey(QWidget* mainWindow, std::function<void(const QString&, QWidget*)> show,
            QObject* parent = nullptr);

    // The section for a window: its own class's, else that of the window it was opened
    // from (an item dialog opened from Edit Group).
    static QString AnchorFor(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
    std::function<void(const QString&, QWidget*)> show_;
};

}  // namespace vintrel
