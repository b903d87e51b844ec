#include "shell/qt/CMainFrame.h"

#include "shell/CommandIds.h"
#include "shell/DocumentTitle.h"
#include "shell/WindowGeometry.h"
#include "printing/qt/PrinterSetupDialog.h"
#include "shell/qt/AppIcon.h"
#include "shell/qt/CSampleApp.h"
#include "shell/qt/CSampleView.h"
#include "shell/HelpTopics.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/SamplePage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QUndoStack>
#include <QWhatsThis>

#include <functional>
#include <utility>
#include <vector>

namespace vintrel {

namespace {

const char* kIdleMessage = "Ready";

// Toolbar pictures: the desktop's icon theme when it has one, else a simple drawing, so the
// buttons never come out blank on a bare X server. Each drawing is 16 x 16 pixels, drawn with
// a 1-pixel ink pen.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);

void DrawSheet(QPainter& p, QRectF r) {
    p.setBrush(kPaper);
    p.drawRect(r);
}

void DrawNew(QPainter& p) {
    DrawSheet(p, QRectF(3.5, 1.5, 9, 13));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 5.5));
}

void DrawOpen(QPainter& p) {
    p.setBrush(QColor(230, 190, 90));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
}

void DrawSave(QPainter& p) {
    p.setBrush(QColor(70, 100, 170));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    DrawSheet(p, QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void DrawPrint(QPainter& p) {
    DrawSheet(p, QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    DrawSheet(p, QRectF(4.5, 10.5, 7, 4));
}

void DrawCut(QPainter& p) {
    p.drawLine(QPointF(4, 1), QPointF(10, 10));
    p.drawLine(QPointF(12, 1), QPointF(6, 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 10, 4, 4));
    p.drawEllipse(QRectF(9.5, 10, 4, 4));
}

void DrawCopy(QPainter& p) {
    DrawSheet(p, QRectF(1.5, 1.5, 8, 10));
    DrawSheet(p, QRectF(6.5, 4.5, 8, 10));
}

void DrawPaste(QPainter& p) {
    p.setBrush(QColor(190, 150, 90));
    p.drawRect(QRectF(2.5, 2.5, 10, 12));
    DrawSheet(p, QRectF(6.5, 6.5, 8, 8));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(5.5, 1.5, 4, 2));
}

void DrawInsertRows(QPainter& p) {
    for (int y : {2, 6, 10}) {
        DrawSheet(p, QRectF(1.5, y + 0.5, 9, 3));
    }
    p.setPen(QPen(QColor(0, 130, 0), 2));
    p.drawLine(QPointF(13, 8), QPointF(13, 15));
    p.drawLine(QPointF(9.5, 11.5), QPointF(16, 11.5));
}

// A white letter on a round badge (Help and About).
void DrawBadge(QPainter& p, const QColor& badge, const char* letter) {
    p.setBrush(badge);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, letter);
}

void DrawAbout(QPainter& p) {
    DrawBadge(p, QColor(90, 90, 90), "i");
}

void DrawHelp(QPainter& p) {
    DrawBadge(p, QColor(60, 110, 200), "?");
}

struct ToolPicture {
    int command;
    const char* themeName;
    void (*draw)(QPainter&);
};

const ToolPicture kToolPictures[] = {
    {cmd::kFileNew, "document-new", DrawNew},    {cmd::kFileOpen, "document-open", DrawOpen},
    {cmd::kFileSave, "document-save", DrawSave}, {cmd::kFilePrint, "document-print", DrawPrint},
    {cmd::kEditCut, "edit-cut", DrawCut},        {cmd::kEditCopy, "edit-copy", DrawCopy},
    {cmd::kEditPaste, "edit-paste", DrawPaste},  {cmd::kInsertRows, "list-add", DrawInsertRows},
    {cmd::kAppAbout, "help-about", DrawAbout},   {cmd::kHelp, "help-contents", DrawHelp},
};

// The command's toolbar picture; none for a command the toolbar does not show.
QIcon ToolIcon(int command) {
    for (const ToolPicture& picture : kToolPictures) {
        if (picture.command != command) {
            continue;
        }
        if (QIcon::hasThemeIcon(picture.themeName)) {
            return QIcon::fromTheme(picture.themeName);
        }
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kInk, 1));
        picture.draw(p);
        p.end();
        return QIcon(pixmap);
    }
    return {};
}

}  // namespace

CMainFrame::CMainFrame(CSampleApp& app)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName("CMainFrame");
    setWindowIcon(AppIcon());
    view_ = new CSampleView(app.Doc(), app.Settings(), this);
    setCentralWidget(view_);
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        screen = s->geometry();
    }
    WindowGeometry g = WindowGeometry::AtStart(app.Settings(), screen.width(), screen.height());
    if (g.sizable) {
        resize(g.width, g.height);
    } else {
        setFixedSize(g.width, g.height);
    }
    move(screen.left() + g.left, screen.top() + g.top);
    statusBar()->setSizeGripEnabled(g.sizable);

    connect(view_, &CSampleView::commandStateChanged, this, &CMainFrame::UpdateCommandStates);
    connect(view_, &CSampleView::documentTouched, this,
            [this] { setWindowModified(app_.Doc().IsModified()); });
    connect(&app_, &CSampleApp::documentChanged, this, [this] {
        UpdateTitle();
        UpdateRecentFileMenu();
    });
    UpdateTitle();
    UpdateRecentFileMenu();
    UpdateCommandStates();
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    // The view outlives this part of the window; a signal it sends while the base widget
    // tears it down must not reach a handler of a frame that is gone.
    if (view_) {
        disconnect(view_, nullptr, this, nullptr);
    }
}

QAction* CMainFrame::Action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::AddCommand(int command, const QString& text, const QString& prompt,
                                const QString& tip) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString("command%1").arg(command));
    action->setData(command);
    action->setStatusTip(prompt);
    if (!tip.isEmpty()) {
        action->setToolTip(tip);
    }
    action->setIcon(ToolIcon(command));
    action->setIconVisibleInMenu(false);
    actions_[command] = action;
    addAction(action);  // its shortcut works even when no menu shows it
    return action;
}

// A line of a menu: the command (0 for a separator), its text, the status bar's prompt, the
// toolbar's tip, its keys and what it runs (nothing: a command always greyed). Its toolbar
// picture is ToolIcon's.
struct CMainFrame::MenuCommand {
    int id = 0;
    const char* text = "";
    const char* prompt = "";
    const char* tip = "";
    QList<QKeySequence> keys;
    QObject* receiver = nullptr;
    std::function<void()> run;
};

std::vector<CMainFrame::MenuCommand> CMainFrame::FileCommands() {
    using QKS = QKeySequence;
    CSampleApp* app = &app_;
    CSampleView* view = view_;
    // One command a line or two, as a table reads.
    // clang-format off
    return {
        {cmd::kFileNew, "&New", "Create a new document", "New", {QKS(Qt::CTRL | Qt::Key_N)},
         app, [app] { app->OnFileNew(); }},
        {cmd::kFileOpen, "&Open...", "Open an existing document", "Open",
         {QKS(Qt::CTRL | Qt::Key_O)}, app, [app] { app->OnFileOpen(); }},
        {cmd::kFileSave, "&Save", "Save the active document", "Save", {QKS(Qt::CTRL | Qt::Key_S)},
         app, [app] { app->OnFileSave(); }},
        {cmd::kFileSaveAs, "Save &As...", "Save the active document with a new name", "Save As",
         {}, app, [app] { app->OnFileSaveAs(); }},
        {},
        {cmd::kFileImportSamples, "Import Sa&mples...",
         "Add samples from a CSV or tab-separated list to the Sample page", "Import Samples", {},
         view, [view] { view->OnFileImport(SamplePage::kSample); }},
        {cmd::kFileImportAnalyses, "Import Ana&lyses...",
         "Add analyses from a CSV or tab-separated list to the Analysis page", "Import Analyses",
         {}, view, [view] { view->OnFileImport(SamplePage::kAnalysis); }},
        {},
        {cmd::kFilePrint, "&Print...", "Print the active document", "Print",
         {QKS(Qt::CTRL | Qt::Key_P)}, view, [view] { view->OnFilePrint(WindowPrintMode::Dialog); }},
        {cmd::kFilePrintPreview, "Print Pre&view", "Display full pages", "Print Preview", {}, view,
         [view] { view->OnFilePrint(WindowPrintMode::Preview); }},
        {cmd::kFilePrintCustody, "Print Custody &Form...",
         "Print the chain-of-custody form of the samples and analyses", "Print Custody Form", {},
         view, [view] { view->OnFilePrintCustody(); }},
        {cmd::kFilePrintSetup, "P&rint Setup...", "Change the printer and printing options",
         "Print Setup", {}, this, [this] { RunPrintSetup(this); }},
        {},
        // Stands in for the recent files (UpdateRecentFileMenu) while there are none.
        {cmd::kFileMruFirst, "Recent File", "Open this document"},
        {},
        {cmd::kAppExit, "E&xit", "Quit the application; prompts to save documents", "Exit", {},
         this, [this] { close(); }},
    };
    // clang-format on
}

std::vector<CMainFrame::MenuCommand> CMainFrame::EditCommands() {
    using QKS = QKeySequence;
    CSampleView* view = view_;
    // Alt+Backspace is the undo key the program always had.
    QList<QKS> undoKeys = QKS::keyBindings(QKS::Undo);
    undoKeys << QKS(Qt::ALT | Qt::Key_Backspace);
    QList<QKS> redoKeys{QKS(Qt::CTRL | Qt::Key_Y), QKS(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKS& key : QKS::keyBindings(QKS::Redo)) {
        if (!redoKeys.contains(key)) {
            redoKeys << key;
        }
    }
    // One command a line or two, as a table reads.
    // clang-format off
    return {
        {cmd::kEditUndo, "&Undo", "Undo the last action", "Undo", undoKeys, view,
         [view] { view->OnEditUndo(); }},
        {cmd::kEditRedo, "&Redo", "Redo the previously undone action", "Redo", redoKeys, view,
         [view] { view->OnEditRedo(); }},
        {},
        {cmd::kEditCut, "Cu&t", "Cut the selection and put it on the Clipboard", "Cut",
         {QKS(Qt::CTRL | Qt::Key_X), QKS(Qt::SHIFT | Qt::Key_Delete)}, view,
         [view] { view->OnEditCut(); }},
        {cmd::kEditCopy, "&Copy", "Copy the selection and put it on the Clipboard", "Copy",
         {QKS(Qt::CTRL | Qt::Key_C), QKS(Qt::CTRL | Qt::Key_Insert)}, view,
         [view] { view->OnEditCopy(); }},
        {cmd::kEditPaste, "&Paste", "Insert Clipboard contents", "Paste",
         {QKS(Qt::CTRL | Qt::Key_V), QKS(Qt::SHIFT | Qt::Key_Insert)}, view,
         [view] { view->OnEditPaste(); }},
        {},
        {cmd::kInsertRows, "&Insert Row(s)", "Insert a row", "Insert Row", {}, view,
         [view] { view->OnInsertRows(); }},
        {cmd::kDeleteRows, "&Delete Row(s)", "Remove the selected rows; the rows below move up",
         "Delete Rows", {}, view, [view] { view->OnDeleteRows(); }},
        {},
        {cmd::kEditFind, "&Find...", "Find the specified text", "Find",
         {QKS(Qt::CTRL | Qt::Key_F)}, view, [view] { view->OnEditFind(); }},
        {cmd::kEditReplace, "R&eplace...", "Replace specific text with different text", "Replace",
         {QKS(Qt::CTRL | Qt::Key_H)}, view, [view] { view->OnEditReplace(); }},
        {cmd::kEditRepeat, "Find &again", "Repeat the last action", "Find Again",
         {QKS(Qt::Key_F3)}, view, [view] { view->OnEditRepeat(); }},
    };
    // clang-format on
}

std::vector<CMainFrame::MenuCommand> CMainFrame::ToolsCommands() {
    CSampleApp* app = &app_;
    CSampleView* view = view_;
    // One command a line or two, as a table reads.
    // clang-format off
    return {
        {cmd::kRefreshPage, "&Refresh Page", "", "", {QKeySequence(Qt::Key_F5)}, view,
         [view] { view->OnRefreshPage(); }},
        {},
        {cmd::kEditSampleGroup, "Edit &Sample Group", "Edit sample group contents",
         "Edit Sample Group", {}, app, [app] { app->OnEditGroup(GroupKind::SampleLibrary); }},
        {cmd::kEditAnalysisGroup, "Edit &Analysis Group", "Edit analysis group contents",
         "Edit Analysis Group", {}, app, [app] { app->OnEditGroup(GroupKind::AnalyteLibrary); }},
        {},
        {cmd::kOptions, "&Options...", "Changes default project options and directories",
         "Options", {}, app, [app] { app->OnOptions(); }},
    };
    // clang-format on
}

std::vector<CMainFrame::MenuCommand> CMainFrame::HelpCommands() {
    CSampleApp* app = &app_;
    // One command a line or two, as a table reads.
    // clang-format off
    return {
        {cmd::kHelpFinder, "&Help Topics", "List Help topics", "Help Topics", {}, app,
         [app] { app->ShowHelp(); }},
        {},
        {cmd::kAppAbout, "&About Vintrel...",
         "Display program information, version number and copyright", "About", {}, app,
         [app] { app->OnAppAbout(); }},
    };
    // clang-format on
}

// Commands that only the toolbar or the keyboard reach.
std::vector<CMainFrame::MenuCommand> CMainFrame::KeyCommands() {
    using QKS = QKeySequence;
    CSampleApp* app = &app_;
    // One command a line or two, as a table reads.
    // clang-format off
    return {
        {cmd::kHelp, "Help", "Display help for current task or command", "Help",
         {QKS(Qt::Key_F1)}, this, [this] { OnHelp(); }},
        {cmd::kContextHelp, "Help", "Display help for clicked on buttons, menus and windows",
         "Help", {QKS(Qt::SHIFT | Qt::Key_F1)}, this, [] { QWhatsThis::enterWhatsThisMode(); }},
        {cmd::kDefaultHelp, "Help Topics", "List Help topics", "", {}, app,
         [app] { app->ShowHelp(); }},
        // The pane keys have no handler: held here, always greyed, so the keys do nothing
        // rather than reach a table.
        {cmd::kNextPane, "Next Pane", "Switch to the next window pane", "", {QKS(Qt::Key_F6)}},
        {cmd::kPrevPane, "Previous Pane", "Switch back to the previous window pane", "",
         {QKS(Qt::SHIFT | Qt::Key_F6)}},
    };
    // clang-format on
}

// The menus are the tables above, walked by one loop; what a table cannot say (the recent
// files' place, the undo texts, the tab keys) is wired after it.
void CMainFrame::CreateMenus() {
    const std::pair<const char*, std::vector<MenuCommand>> menus[] = {
        {"&File", FileCommands()}, {"&Edit", EditCommands()}, {"&Tools", ToolsCommands()},
        {"&Help", HelpCommands()}, {nullptr, KeyCommands()},
    };
    for (const auto& [title, commands] : menus) {
        QMenu* menu = title ? menuBar()->addMenu(title) : nullptr;
        if (menu) {
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        }
        for (const MenuCommand& c : commands) {
            if (c.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* a = AddCommand(c.id, c.text, c.prompt, c.tip);
            if (!c.keys.isEmpty()) {
                a->setShortcuts(c.keys);
            }
            if (c.run) {
                connect(a, &QAction::triggered, c.receiver, c.run);
            }
            if (menu) {
                menu->addAction(a);
            }
            if (c.id == cmd::kFileMruFirst) {
                fileMenu_ = menu;  // the menu that holds the recent files
            }
        }
    }

    recentPlaceholder_ = Action(cmd::kFileMruFirst);
    recentPlaceholder_->setEnabled(false);
    const QList<QAction*> fileItems = fileMenu_->actions();
    recentEnd_ = fileItems.at(fileItems.indexOf(recentPlaceholder_) + 1);

    // "Undo Paste", "Redo Line 1": the step the command takes back or does again.
    QAction* undo = Action(cmd::kEditUndo);
    QAction* redo = Action(cmd::kEditRedo);
    connect(&view_->UndoStack(), &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setText(text.isEmpty() ? QString("&Undo") : QString("&Undo %1").arg(text));
    });
    connect(&view_->UndoStack(), &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setText(text.isEmpty() ? QString("&Redo") : QString("&Redo %1").arg(text));
    });

    // Tabs by keyboard from anywhere, a table cell included (where Ctrl+Tab moves between
    // cells): Ctrl+PgDown and Ctrl+PgUp, as in most Linux programs with tabs.
    CSampleView* view = view_;
    for (int step : {1, -1}) {
        auto* tab = new QAction(step > 0 ? "Next Tab" : "Previous Tab", this);
        tab->setObjectName(step > 0 ? "nextTab" : "previousTab");
        tab->setShortcut(QKeySequence(Qt::CTRL | (step > 0 ? Qt::Key_PageDown : Qt::Key_PageUp)));
        connect(tab, &QAction::triggered, view, [view, step] { view->StepTab(step); });
        addAction(tab);
    }
}

void CMainFrame::CreateToolBar() {
    QToolBar* bar = addToolBar("Standard");
    bar->setObjectName("toolbar");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int command :
         {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, cmd::kFilePrint, 0, cmd::kEditCut,
          cmd::kEditCopy, cmd::kEditPaste, cmd::kInsertRows, 0, cmd::kAppAbout, cmd::kHelp}) {
        if (command == 0) {
            bar->addSeparator();
        } else {
            bar->addAction(Action(command));
        }
    }
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    // The lock-key panes: a Qt program cannot read the lock keys' state on every platform,
    // so the panes keep their place and stay dim.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(indicator, bar);
        label->setObjectName(QString("indicator") + indicator);
        label->setEnabled(false);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance("SCRL") + 10);
        bar->addPermanentWidget(label);
    }
    bar->showMessage(kIdleMessage);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // A box of this window with nothing of its own to undo (its text was taken when it was
    // left) lets Undo and Redo reach the window's steps: Ctrl+Z right after Tab takes back
    // the box just left.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && box->window() == this) {
            const bool redoKey = key->matches(QKeySequence::Redo) ||
                                 key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
            if ((key->matches(QKeySequence::Undo) && !box->isUndoAvailable()) ||
                (redoKey && !box->isRedoAvailable())) {
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::event(QEvent* event) {
    // The idle message comes back when the pointer leaves a command, as it always did.
    if (event->type() == QEvent::StatusTip &&
        static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        statusBar()->showMessage(kIdleMessage);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::UpdateCommandStates() {
    for (auto& [command, action] : actions_) {
        if (action != recentPlaceholder_) {
            action->setEnabled(view_->IsCommandEnabled(command));
        }
    }
}

void CMainFrame::UpdateTitle() {
    // A file name holding "[*]" itself would lose it to the mark; Qt shows "[*][*]" as "[*]".
    QString name = QString::fromStdString(MarkableWindowTitle(app_.Doc().FilePath));
    const int mark = name.lastIndexOf(QLatin1String("[*]"));
    name = name.left(mark).replace(QLatin1String("[*]"), QLatin1String("[*][*]")) + name.mid(mark);
    setWindowTitle(name);
    setWindowModified(app_.Doc().IsModified());
}

void CMainFrame::UpdateRecentFileMenu() {
    for (QAction* a : recentActions_) {
        fileMenu_->removeAction(a);
        a->deleteLater();
    }
    recentActions_.clear();
    const RecentFileList& list = app_.RecentFiles();
    recentPlaceholder_->setVisible(list.Paths().empty());
    for (size_t i = 0; i < list.Paths().size(); ++i) {
        QString path = QString::fromStdString(list.Paths()[i]);
        auto* a = new QAction(QString::fromStdString(list.MenuText(i)), this);
        a->setObjectName(QString("recentFile%1").arg(i + 1));
        a->setStatusTip(path);
        a->setToolTip(path);
        connect(a, &QAction::triggered, &app_, [this, path] { app_.OpenDocumentFile(path); });
        fileMenu_->insertAction(recentEnd_, a);
        recentActions_.push_back(a);
    }
}

void CMainFrame::OnHelp() {
    app_.ShowHelp(QString::fromStdString(HelpAnchorForTab(view_->ActivePage())));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The size is taken before the question about saving, so it counts even when the user
    // then stays.
    RememberWindowSize(app_.Settings(), width(), height());
    if (!app_.SaveModified()) {
        event->ignore();
        return;
    }
    if (app_.Help()) {
        app_.Help()->close();
    }
    event->accept();
}

}  // namespace vintrel
