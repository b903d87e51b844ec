#pragma once
// The main window: menu, toolbar and status bar around the view. Every command has an action
// keyed by its command id (shell/CommandIds.h); whether it can run is the view's decision
// (PageProtocol), and the window greys the menu item, the toolbar button and the shortcut
// together.
//
// The window opens centred at 640 x 480, or at the remembered size when the setting Resizable
// is on (WindowGeometry). It never has a maximize box, and a fixed window has no sizing
// border.

#include <QMainWindow>

#include <map>
#include <vector>

class QAction;
class QMenu;

namespace vintrel {

class CSampleApp;
class CSampleView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CSampleApp& app);
    ~CMainFrame() override;

    CSampleView* View() const { return view_; }
    // The action of a command id, or nullptr.
    QAction* Action(int command) const;
    // The recent-file entries of the File menu, newest first.
    const std::vector<QAction*>& RecentFileActions() const { return recentActions_; }

    void UpdateCommandStates();
    void UpdateTitle();
    void UpdateRecentFileMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MenuCommand;
    QAction* AddCommand(int command, const QString& text, const QString& prompt,
                        const QString& tip = {});
    // The menus' commands, in menu order; KeyCommands are in no menu.
    std::vector<MenuCommand> FileCommands();
    std::vector<MenuCommand> EditCommands();
    std::vector<MenuCommand> ToolsCommands();
    std::vector<MenuCommand> HelpCommands();
    std::vector<MenuCommand> KeyCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void OnHelp();

    CSampleApp& app_;
    CSampleView* view_;
    std::map<int, QAction*> actions_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    QAction* recentEnd_ = nullptr;  // the separator after the recent files
    std::vector<QAction*> recentActions_;
};

}  // namespace vintrel
