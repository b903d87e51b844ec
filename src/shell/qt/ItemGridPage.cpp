#include "shell/qt/ItemGridPage.h"

#include "grid/qt/CItemGrid.h"
#include "platform/Reporter.h"
#include "shell/FieldChecks.h"
#include "shell/PageRows.h"
#include "shell/qt/BlankCountBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vintrel {

namespace {

// Every column and the row numbers side by side, with the vertical scroll bar.
int FullTableWidth(const CItemGrid& grid) {
    int width = grid.verticalHeader()->width() + 2 * grid.frameWidth() +
                grid.verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        width += grid.columnWidth(c);
    return width;
}

}  // namespace

ItemGridPage::ItemGridPage(CItemGrid* grid, const QString& blankTitle, QWidget* parent)
    : SamplePage(parent), grid_(grid) {
    grid_->setParent(this);
    grid_->SetUpColumns();
    connect(grid_, &CItemGrid::storeRequested, this, [this] { emit PageNotify(0, 1); });

    blankBox_ = new BlankCountBox(this);
    select_ = new QPushButton(tr("&Select From Group"), this);
    create_ = new QPushButton(tr("&Create Group"), this);
    // Alt+E is the Edit menu's.
    edit_ = new QPushButton(tr("E&dit Group"), this);
    connect(select_, &QPushButton::clicked, this, &ItemGridPage::SelectFromGroupRequested);
    connect(create_, &QPushButton::clicked, this, &ItemGridPage::CreateGroupRequested);
    connect(edit_, &QPushButton::clicked, this, &ItemGridPage::EditGroupRequested);

    // Labels above their boxes keep the side column narrow: the table shows every column.
    fields_ = new QVBoxLayout;
    AddSideField(blankTitle, blankBox_);
    sideBoxes_.clear();

    auto* side = new QVBoxLayout;
    side->addLayout(fields_);
    side->addSpacing(16);
    for (QPushButton* button : {select_, create_, edit_})
        side->addWidget(button);
    side->addStretch(1);

    auto* page = new QHBoxLayout(this);
    grid_->setMinimumWidth(FullTableWidth(*grid_));
    page->addWidget(grid_, 1);
    page->addLayout(side, 0);
    SetTabOrder();
}

ItemGridPage::~ItemGridPage() {
    // Closing the window moves the focus out of an open box or cell; what that sets off
    // must not reach a page that is being destroyed.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void ItemGridPage::AddSideField(const QString& title, QWidget* box) {
    auto* label = new QLabel(title, this);
    label->setBuddy(box);
    // Above the blank count, which is always the last field.
    const int at =
        blankBox_ && fields_->indexOf(blankBox_) >= 0 ? fields_->count() - 2 : fields_->count();
    fields_->insertWidget(at, label);
    fields_->insertWidget(at + 1, box);
    box->setFixedWidth(blankBox_->fontMetrics().horizontalAdvance("Sludg") + 40);
    sideBoxes_ << box;
    SetTabOrder();
}

void ItemGridPage::SetTabOrder() {
    QList<QWidget*> order{grid_};
    order << sideBoxes_ << blankBox_ << select_ << create_ << edit_;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool ItemGridPage::TakeControls() {
    const NumberCheck check = CheckBlankCount(blankBox_->Text().toStdString());
    if (!check.value) {
        ReportRefusal(check.message);
        blankBox_->setFocus();
        blankBox_->selectAll();
        return false;
    }
    blank_ = int(*check.value);
    return true;
}

int ItemGridPage::TakeBlankCount() {
    TakeControls();
    return blank_;
}

std::vector<GroupRow> ItemGridPage::GroupRows() const {
    return GroupRowsOf(grid_->Table());
}

bool ItemGridPage::CheckRowsForGroup(const char* caption, const char* text) {
    if (grid_->NextFreeRow() > 1)
        return true;
    Report(caption, text, MessageIcon::Warning);
    return false;
}

void ItemGridPage::RefreshRememberedGroup() {
    // The old group may already be gone; only the name is safe to use.
    if (rememberedName_.empty())
        return;
    LookUpRemembered(library_, rememberedName_);
}

}  // namespace vintrel
