#pragma once
// The user guide that ships inside the program (resources/user-guide.html), in a window of its
// own beside the main window.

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

    static const char* GuideUrl();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
};

}  // namespace vintrel
