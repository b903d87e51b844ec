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

namespace vintrel {

namespace {

const char* kIdleMessage = "Ready";

// Toolbar pictures: the desktop's icon theme when it has one, else a simple drawing, so the
// buttons never come out blank on a bare X server.
QIcon ToolIcon(int command) {
    const char* themeName = nullptr;
    switch (command) {
        case cmd::kFileNew:
            themeName = "document-new";
            break;
        case cmd::kFileOpen:
            themeName = "document-open";
            break;
        case cmd::kFileSave:
            themeName = "document-save";
            break;
        case cmd::kFilePrint:
            themeName = "document-print";
            break;
        case cmd::kEditCut:
            themeName = "edit-cut";
            break;
        case cmd::kEditCopy:
            themeName = "edit-copy";
            break;
        case cmd::kEditPaste:
            themeName = "edit-paste";
            break;
        case cmd::kInsertRows:
            themeName = "list-add";
            break;
        case cmd::kAppAbout:
            themeName = "help-about";
            break;
        case cmd::kHelp:
            themeName = "help-contents";
            break;
        default:
            return {};
    }
    if (QIcon::hasThemeIcon(themeName)) {
        return QIcon::fromTheme(themeName);
    }
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    const QColor paper(255, 255, 255);
    p.setPen(QPen(ink, 1));
    auto sheet = [&](QRectF r) {
        p.setBrush(paper);
        p.drawRect(r);
    };
    switch (command) {
        case cmd::kFileNew:
            sheet(QRectF(3.5, 1.5, 9, 13));
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 5.5));
            break;
        case cmd::kFileOpen:
            p.setBrush(QColor(230, 190, 90));
            p.drawRect(QRectF(1.5, 4.5, 13, 9));
            p.drawRect(QRectF(1.5, 2.5, 5, 2));
            break;
        case cmd::kFileSave:
            p.setBrush(QColor(70, 100, 170));
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            sheet(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
            break;
        case cmd::kFilePrint:
            sheet(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            sheet(QRectF(4.5, 10.5, 7, 4));
            break;
        case cmd::kEditCut:
            p.drawLine(QPointF(4, 1), QPointF(10, 10));
            p.drawLine(QPointF(12, 1), QPointF(6, 10));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(2.5, 10, 4, 4));
            p.drawEllipse(QRectF(9.5, 10, 4, 4));
            break;
        case cmd::kEditCopy:
            sheet(QRectF(1.5, 1.5, 8, 10));
            sheet(QRectF(6.5, 4.5, 8, 10));
            break;
        case cmd::kEditPaste:
            p.setBrush(QColor(190, 150, 90));
            p.drawRect(QRectF(2.5, 2.5, 10, 12));
            sheet(QRectF(6.5, 6.5, 8, 8));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(5.5, 1.5, 4, 2));
            break;
        case cmd::kInsertRows:
            for (int y : {2, 6, 10}) {
                sheet(QRectF(1.5, y + 0.5, 9, 3));
            }
            p.setPen(QPen(QColor(0, 130, 0), 2));
            p.drawLine(QPointF(13, 8), QPointF(13, 15));
            p.drawLine(QPointF(9.5, 11.5), QPointF(16, 11.5));
            break;
        case cmd::kAppAbout:
        case cmd::kHelp: {
            p.setBrush(command == cmd::kHelp ? QColor(60, 110, 200) : QColor(90, 90, 90));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            QFont font = p.font();
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, command == cmd::kHelp ? "?" : "i");
            break;
        }
        default:
            break;
    }
    return QIcon(pixmap);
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

void CMainFrame::CreateMenus() {
    using QKS = QKeySequence;
    CSampleApp* app = &app_;
    CSampleView* view = view_;

    fileMenu_ = menuBar()->addMenu("&File");
    QMenu* file = fileMenu_;
    QAction* a = AddCommand(cmd::kFileNew, "&New", "Create a new document", "New");
    a->setShortcut(QKS(Qt::CTRL | Qt::Key_N));
    connect(a, &QAction::triggered, app, [app] { app->OnFileNew(); });
    file->addAction(a);
    a = AddCommand(cmd::kFileOpen, "&Open...", "Open an existing document", "Open");
    a->setShortcut(QKS(Qt::CTRL | Qt::Key_O));
    connect(a, &QAction::triggered, app, [app] { app->OnFileOpen(); });
    file->addAction(a);
    a = AddCommand(cmd::kFileSave, "&Save", "Save the active document", "Save");
    a->setShortcut(QKS(Qt::CTRL | Qt::Key_S));
    connect(a, &QAction::triggered, app, [app] { app->OnFileSave(); });
    file->addAction(a);
    a = AddCommand(cmd::kFileSaveAs, "Save &As...", "Save the active document with a new name",
                   "Save As");
    connect(a, &QAction::triggered, app, [app] { app->OnFileSaveAs(); });
    file->addAction(a);
    file->addSeparator();
    a = AddCommand(cmd::kFileImportSamples, "Import Sa&mples...",
                   "Add samples from a CSV or tab-separated list to the Sample page",
                   "Import Samples");
    connect(a, &QAction::triggered, view, [view] { view->OnFileImport(SamplePage::kSample); });
    file->addAction(a);
    a = AddCommand(cmd::kFileImportAnalyses, "Import Ana&lyses...",
                   "Add analyses from a CSV or tab-separated list to the Analysis page",
                   "Import Analyses");
    connect(a, &QAction::triggered, view, [view] { view->OnFileImport(SamplePage::kAnalysis); });
    file->addAction(a);
    file->addSeparator();
    a = AddCommand(cmd::kFilePrint, "&Print...", "Print the active document", "Print");
    a->setShortcut(QKS(Qt::CTRL | Qt::Key_P));
    connect(a, &QAction::triggered, view, [view] { view->OnFilePrint(WindowPrintMode::Dialog); });
    file->addAction(a);
    a = AddCommand(cmd::kFilePrintPreview, "Print Pre&view", "Display full pages", "Print Preview");
    connect(a, &QAction::triggered, view, [view] { view->OnFilePrint(WindowPrintMode::Preview); });
    file->addAction(a);
    a = AddCommand(cmd::kFilePrintCustody, "Print Custody &Form...",
                   "Print the chain-of-custody form of the samples and analyses",
                   "Print Custody Form");
    connect(a, &QAction::triggered, view, [view] { view->OnFilePrintCustody(); });
    file->addAction(a);
    a = AddCommand(cmd::kFilePrintSetup, "P&rint Setup...",
                   "Change the printer and printing options", "Print Setup");
    connect(a, &QAction::triggered, this, [this] { RunPrintSetup(this); });
    file->addAction(a);
    file->addSeparator();
    recentPlaceholder_ = AddCommand(cmd::kFileMruFirst, "Recent File", "Open this document");
    recentPlaceholder_->setEnabled(false);
    file->addAction(recentPlaceholder_);
    recentEnd_ = file->addSeparator();
    a = AddCommand(cmd::kAppExit, "E&xit", "Quit the application; prompts to save documents",
                   "Exit");
    connect(a, &QAction::triggered, this, &QWidget::close);
    file->addAction(a);

    QMenu* edit = menuBar()->addMenu("&Edit");
    // Alt+Backspace is the undo key the program always had.
    QList<QKS> undoKeys = QKS::keyBindings(QKS::Undo);
    undoKeys << QKS(Qt::ALT | Qt::Key_Backspace);
    QList<QKS> redoKeys{QKS(Qt::CTRL | Qt::Key_Y), QKS(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKS& key : QKS::keyBindings(QKS::Redo)) {
        if (!redoKeys.contains(key)) {
            redoKeys << key;
        }
    }
    QAction* undo = AddCommand(cmd::kEditUndo, "&Undo", "Undo the last action", "Undo");
    undo->setShortcuts(undoKeys);
    connect(undo, &QAction::triggered, view, &CSampleView::OnEditUndo);
    edit->addAction(undo);
    QAction* redo =
        AddCommand(cmd::kEditRedo, "&Redo", "Redo the previously undone action", "Redo");
    redo->setShortcuts(redoKeys);
    connect(redo, &QAction::triggered, view, &CSampleView::OnEditRedo);
    edit->addAction(redo);
    // "Undo Paste", "Redo Line 1": the step the command takes back or does again.
    connect(&view->UndoStack(), &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setText(text.isEmpty() ? QString("&Undo") : QString("&Undo %1").arg(text));
    });
    connect(&view->UndoStack(), &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setText(text.isEmpty() ? QString("&Redo") : QString("&Redo %1").arg(text));
    });
    edit->addSeparator();
    a = AddCommand(cmd::kEditCut, "Cu&t", "Cut the selection and put it on the Clipboard", "Cut");
    a->setShortcuts({QKS(Qt::CTRL | Qt::Key_X), QKS(Qt::SHIFT | Qt::Key_Delete)});
    connect(a, &QAction::triggered, view, &CSampleView::OnEditCut);
    edit->addAction(a);
    a = AddCommand(cmd::kEditCopy, "&Copy", "Copy the selection and put it on the Clipboard",
                   "Copy");
    a->setShortcuts({QKS(Qt::CTRL | Qt::Key_C), QKS(Qt::CTRL | Qt::Key_Insert)});
    connect(a, &QAction::triggered, view, &CSampleView::OnEditCopy);
    edit->addAction(a);
    a = AddCommand(cmd::kEditPaste, "&Paste", "Insert Clipboard contents", "Paste");
    a->setShortcuts({QKS(Qt::CTRL | Qt::Key_V), QKS(Qt::SHIFT | Qt::Key_Insert)});
    connect(a, &QAction::triggered, view, &CSampleView::OnEditPaste);
    edit->addAction(a);
    edit->addSeparator();
    a = AddCommand(cmd::kInsertRows, "&Insert Row(s)", "Insert a row", "Insert Row");
    connect(a, &QAction::triggered, view, &CSampleView::OnInsertRows);
    edit->addAction(a);
    a = AddCommand(cmd::kDeleteRows, "&Delete Row(s)",
                   "Remove the selected rows; the rows below move up", "Delete Rows");
    connect(a, &QAction::triggered, view, &CSampleView::OnDeleteRows);
    edit->addAction(a);
    edit->addSeparator();
    a = AddCommand(cmd::kEditFind, "&Find...", "Find the specified text", "Find");
    a->setShortcut(QKS(Qt::CTRL | Qt::Key_F));
    connect(a, &QAction::triggered, view, &CSampleView::OnEditFind);
    edit->addAction(a);
    a = AddCommand(cmd::kEditReplace, "R&eplace...", "Replace specific text with different text",
                   "Replace");
    a->setShortcut(QKS(Qt::CTRL | Qt::Key_H));
    connect(a, &QAction::triggered, view, &CSampleView::OnEditReplace);
    edit->addAction(a);
    a = AddCommand(cmd::kEditRepeat, "Find &again", "Repeat the last action", "Find Again");
    a->setShortcut(QKS(Qt::Key_F3));
    connect(a, &QAction::triggered, view, &CSampleView::OnEditRepeat);
    edit->addAction(a);

    QMenu* tools = menuBar()->addMenu("&Tools");
    a = AddCommand(cmd::kRefreshPage, "&Refresh Page", {});
    a->setShortcut(QKS(Qt::Key_F5));
    connect(a, &QAction::triggered, view, &CSampleView::OnRefreshPage);
    tools->addAction(a);
    tools->addSeparator();
    a = AddCommand(cmd::kEditSampleGroup, "Edit &Sample Group", "Edit sample group contents",
                   "Edit Sample Group");
    connect(a, &QAction::triggered, app, [app] { app->OnEditGroup(GroupKind::SampleLibrary); });
    tools->addAction(a);
    a = AddCommand(cmd::kEditAnalysisGroup, "Edit &Analysis Group", "Edit analysis group contents",
                   "Edit Analysis Group");
    connect(a, &QAction::triggered, app, [app] { app->OnEditGroup(GroupKind::AnalyteLibrary); });
    tools->addAction(a);
    tools->addSeparator();
    a = AddCommand(cmd::kOptions, "&Options...", "Changes default project options and directories",
                   "Options");
    connect(a, &QAction::triggered, app, [app] { app->OnOptions(); });
    tools->addAction(a);

    QMenu* help = menuBar()->addMenu("&Help");
    a = AddCommand(cmd::kHelpFinder, "&Help Topics", "List Help topics", "Help Topics");
    connect(a, &QAction::triggered, app, [app] { app->ShowHelp(); });
    help->addAction(a);
    help->addSeparator();
    a = AddCommand(cmd::kAppAbout, "&About Vintrel...",
                   "Display program information, version number and copyright", "About");
    connect(a, &QAction::triggered, app, [app] { app->OnAppAbout(); });
    help->addAction(a);

    // Commands that only the toolbar or the keyboard reach.
    a = AddCommand(cmd::kHelp, "Help", "Display help for current task or command", "Help");
    a->setShortcut(QKS(Qt::Key_F1));
    connect(a, &QAction::triggered, this, &CMainFrame::OnHelp);
    a = AddCommand(cmd::kContextHelp, "Help",
                   "Display help for clicked on buttons, menus and windows", "Help");
    a->setShortcut(QKS(Qt::SHIFT | Qt::Key_F1));
    connect(a, &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
    a = AddCommand(cmd::kDefaultHelp, "Help Topics", "List Help topics");
    connect(a, &QAction::triggered, app, [app] { app->ShowHelp(); });
    // The pane keys have no handler: held here, always greyed, so the keys do nothing rather
    // than reach a table.
    a = AddCommand(cmd::kNextPane, "Next Pane", "Switch to the next window pane");
    a->setShortcut(QKS(Qt::Key_F6));
    a = AddCommand(cmd::kPrevPane, "Previous Pane", "Switch back to the previous window pane");
    a->setShortcut(QKS(Qt::SHIFT | Qt::Key_F6));

    // Tabs by keyboard from anywhere, a table cell included (where Ctrl+Tab moves between
    // cells): Ctrl+PgDown and Ctrl+PgUp, as in most Linux programs with tabs.
    for (int step : {1, -1}) {
        auto* tab = new QAction(step > 0 ? "Next Tab" : "Previous Tab", this);
        tab->setObjectName(step > 0 ? "nextTab" : "previousTab");
        tab->setShortcut(QKS(Qt::CTRL | (step > 0 ? Qt::Key_PageDown : Qt::Key_PageUp)));
        connect(tab, &QAction::triggered, view, [view, step] { view->StepTab(step); });
        addAction(tab);
    }

    for (QMenu* menu : {file, edit, tools, help}) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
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
