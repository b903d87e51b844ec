#include "shell/qt/AnalytePage.h"

#include "grid/qt/CAnalyteGrid.h"
#include "groups/CAnalyteGroup.h"
#include "platform/Reporter.h"
#include "project/CSampleDoc.h"
#include "shell/FieldChecks.h"
#include "shell/PageRows.h"
#include "shell/qt/BlankCountBox.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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

AnalytePage::AnalytePage(QWidget* parent) : SamplePage(parent), grid_(new CAnalyteGrid(this)) {
    grid_->SetUpColumns();
    connect(grid_, &CItemGrid::storeRequested, this, [this] { emit PageNotify(0, 1); });

    blankBox_ = new BlankCountBox(this);
    select_ = new QPushButton(tr("&Select From Group"), this);
    create_ = new QPushButton(tr("&Create Group"), this);
    edit_ = new QPushButton(tr("&Edit Group"), this);
    connect(select_, &QPushButton::clicked, this, &AnalytePage::SelectFromGroupRequested);
    connect(create_, &QPushButton::clicked, this, &AnalytePage::CreateGroupRequested);
    connect(edit_, &QPushButton::clicked, this, &AnalytePage::EditGroupRequested);

    auto* fields = new QGridLayout;
    auto* blankLabel = new QLabel(tr("Blan&k Analyses:"), this);
    blankLabel->setBuddy(blankBox_);
    // The label above its box keeps the side column narrow: the table shows every column.
    fields->addWidget(blankLabel, 0, 0);
    fields->addWidget(blankBox_, 1, 0);
    blankBox_->setFixedWidth(blankBox_->fontMetrics().horizontalAdvance("Sludg") + 40);

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addSpacing(16);
    for (QPushButton* button : {select_, create_, edit_})
        side->addWidget(button);
    side->addStretch(1);

    auto* page = new QHBoxLayout(this);
    grid_->setMinimumWidth(FullTableWidth(*grid_));
    page->addWidget(grid_, 1);
    page->addLayout(side, 0);

    QWidget* order[] = {grid_, blankBox_, select_, create_, edit_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

AnalytePage::~AnalytePage() {
    // Closing the window moves the focus out of an open box or cell; what that sets off
    // must not reach a page that is being destroyed.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

bool AnalytePage::TakeControls() {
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

int AnalytePage::BlankAnalysisCount() {
    TakeControls();
    return blank_;
}

void AnalytePage::LoadAnalyses(CSampleDoc& doc) {
    grid_->AppendItems(doc.Analyses, true);
}

void AnalytePage::StoreAnalyses(CSampleDoc& doc) {
    StoreAnalysisRows(grid_->Analytes(), doc);
}

void AnalytePage::AppendFromGroup(const std::vector<CAnalyte>& picked) {
    if (picked.empty())
        return;
    grid_->AppendItems(picked, false);
    emit PageNotify(0, 1);
}

std::vector<GroupRow> AnalytePage::GroupRows() const {
    return GroupRowsOf(grid_->Table());
}

bool AnalytePage::CheckRowsForGroup() {
    if (grid_->NextFreeRow() > 1)
        return true;
    Report("Create Analyte Group", "Please add analytes before creating an analyte group",
           MessageIcon::Warning);
    return false;
}

void AnalytePage::SetRememberedGroup(CAnalyteGroup* group) {
    remembered_ = group;
    rememberedName_ = group ? group->GetName() : std::string();
}

void AnalytePage::RefreshRememberedGroup() {
    // The old pointer may already be gone; only the name is safe to use.
    if (rememberedName_.empty())
        return;
    remembered_ = library_ ? library_->FindAnalyteGroup(rememberedName_) : nullptr;
    if (!remembered_)
        rememberedName_.clear();
}

}  // namespace vintrel
