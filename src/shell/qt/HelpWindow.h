#pragma once
// The user guide (doc/guide/index.html with the pictures the build makes of the program), in
// a window of its own beside the main window, or beside the dialog F1 was pressed in.

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace vintrel {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the guide, scrolled to the section with this anchor (the top when empty).
    void ShowSection(const QString& anchor);
    QTextBrowser* Browser() const { return browser_; }
    // The anchor last shown ("" for the top).
    const QString& Section() const { return section_; }

    // The guide with its pictures: installed (PREFIX/share/vintrel/guide beside
    // PREFIX/bin) or in the build tree (build/guide beside build/vintrel); else the copy
    // compiled into the program, which has the words but not the pictures.
    static QUrl GuideUrl();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
    QString section_;
};

}  // namespace vintrel
