#pragma once
// Answering modal dialogs in widget tests: exec() runs its own event loop, so the answer has
// to be queued before the dialog opens. WhenShown polls from the event loop until a modal
// dialog of the wanted type is on top, then acts on it once.
//
//   test::WhenShown<QFileDialog>([&](QFileDialog* d) { d->selectFile(path); d->accept(); });
//   RunSomethingThatAsksForAFile();

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vintrel::test {

template <class Dialog>
Dialog* TopModal() {
    if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
        return d;
    }
    // A window-modal dialog without a parent window is not on the modal stack everywhere.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
            return d;
        }
    }
    return nullptr;
}

// Acts once on the next shown dialog of type Dialog; gives up after timeoutMs.
template <class Dialog>
void WhenShown(std::function<void(Dialog*)> action, int timeoutMs = 20000) {
    auto* timer = new QTimer;
    auto* waited = new int(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs] {
        Dialog* d = TopModal<Dialog>();
        *waited += 5;
        if (!d && *waited < timeoutMs) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (d) {
            action(d);
        }
    });
    timer->start();
}

// Acts on the next modal dialog of any kind but except, once it is showing (a nested dialog
// runs its own loop, so this is queued before the dialog that opens it).
inline void OnNextDialog(std::function<void(QDialog*)> action, QWidget* except = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action, except] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != except && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

}  // namespace vintrel::test
