#include "shell/qt/SampleGridPage.h"

#include "grid/qt/CSampleGrid.h"
#include "groups/CSampleGroup.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "project/CSampleDoc.h"
#include "shell/FieldChecks.h"
#include "shell/PageRows.h"
#include "shell/qt/BlankCountBox.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

SampleGridPage::SampleGridPage(QWidget* parent) : SamplePage(parent), grid_(new CSampleGrid(this)) {
    grid_->SetUpColumns();
    connect(grid_, &CItemGrid::storeRequested, this, [this] { emit PageNotify(0, 1); });

    matrixType_ = new QComboBox(this);
    matrixType_->setEditable(true);
    matrixType_->setInsertPolicy(QComboBox::NoInsert);
    matrixType_->setCompleter(nullptr);
    for (const char* entry : kMatrixTypes)
        matrixType_->addItem(QString::fromLatin1(entry));
    matrixType_->setCurrentIndex(0);
    matrixType_->lineEdit()->setMaxLength(kMatrixTypeLimit);
    matrixType_->installEventFilter(this);
    matrixType_->lineEdit()->installEventFilter(this);
    connect(matrixType_, &QComboBox::activated, this, [this] {
        matrixTyped_ = false;
        MatrixTypeChosen();
    });
    connect(matrixType_->lineEdit(), &QLineEdit::textEdited, this, [this] { matrixTyped_ = true; });
    connect(matrixType_->lineEdit(), &QLineEdit::returnPressed, this,
            &SampleGridPage::MatrixTypeChosen);

    blankBox_ = new BlankCountBox(this);
    select_ = new QPushButton(tr("&Select From Group"), this);
    create_ = new QPushButton(tr("&Create Group"), this);
    edit_ = new QPushButton(tr("&Edit Group"), this);
    connect(select_, &QPushButton::clicked, this, &SampleGridPage::SelectFromGroupRequested);
    connect(create_, &QPushButton::clicked, this, &SampleGridPage::CreateGroupRequested);
    connect(edit_, &QPushButton::clicked, this, &SampleGridPage::EditGroupRequested);

    auto* fields = new QGridLayout;
    auto* matrixLabel = new QLabel(tr("&Matrix Type:"), this);
    matrixLabel->setBuddy(matrixType_);
    auto* blankLabel = new QLabel(tr("Blan&k Samples:"), this);
    blankLabel->setBuddy(blankBox_);
    // Labels above their boxes keep the side column narrow: the table shows every column.
    fields->addWidget(matrixLabel, 0, 0);
    fields->addWidget(matrixType_, 1, 0);
    fields->addWidget(blankLabel, 2, 0);
    fields->addWidget(blankBox_, 3, 0);
    const int narrow = blankBox_->fontMetrics().horizontalAdvance("Sludg") + 40;
    matrixType_->setFixedWidth(narrow);
    blankBox_->setFixedWidth(narrow);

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

    QWidget* order[] = {grid_, matrixType_, blankBox_, select_, create_, edit_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

SampleGridPage::~SampleGridPage() {
    // Closing the window moves the focus out of an open box or cell; what that sets off
    // must not reach a page that is being destroyed.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    matrixType_->removeEventFilter(this);
    matrixType_->lineEdit()->removeEventFilter(this);
}

bool SampleGridPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == matrixType_ || watched == matrixType_->lineEdit()) &&
        !matrixType_->isAncestorOf(QApplication::focusWidget()) &&
        QApplication::focusWidget() != matrixType_)
        MatrixTypeChosen();
    return SamplePage::eventFilter(watched, event);
}

void SampleGridPage::MatrixTypeChosen() {
    // Only an entry of the list becomes the default: a typed text selects the entry it
    // spells, or none.
    int index = matrixType_->currentIndex();
    if (matrixTyped_)
        index = matrixType_->findText(matrixType_->currentText(), Qt::MatchFixedString);
    matrixTyped_ = false;
    matrixType_->setCurrentIndex(index);
    if (index < 0)
        matrixType_->setEditText(QString());
    TakeControls();
}

bool SampleGridPage::TakeControls() {
    std::string matrix;
    Utf8ToCp1252(matrixType_->currentText().toStdString(), matrix);
    grid_->SetDefaultMatrix(DefaultMatrixFor(matrix));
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

int SampleGridPage::BlankSampleCount() {
    TakeControls();
    return blank_;
}

void SampleGridPage::LoadSamples(CSampleDoc& doc) {
    grid_->AppendItems(doc.Samples, true);
}

void SampleGridPage::StoreSamples(CSampleDoc& doc) {
    StoreSampleRows(grid_->Samples(), doc);
}

void SampleGridPage::AppendFromGroup(const std::vector<CSample>& picked) {
    if (picked.empty())
        return;
    grid_->AppendItems(picked, false);
    emit PageNotify(0, 1);
}

std::vector<GroupRow> SampleGridPage::GroupRows() const {
    return GroupRowsOf(grid_->Table());
}

bool SampleGridPage::CheckRowsForGroup() {
    if (grid_->NextFreeRow() > 1)
        return true;
    Report("Create Sample Group", "Please add samples before creating a sample group",
           MessageIcon::Warning);
    return false;
}

void SampleGridPage::SetRememberedGroup(CSampleGroup* group) {
    remembered_ = group;
    rememberedName_ = group ? group->GetName() : std::string();
}

void SampleGridPage::RefreshRememberedGroup() {
    // The old pointer may already be gone; only the name is safe to use.
    if (rememberedName_.empty())
        return;
    remembered_ = library_ ? library_->FindSampleGroup(rememberedName_) : nullptr;
    if (!remembered_)
        rememberedName_.clear();
}

}  // namespace vintrel
