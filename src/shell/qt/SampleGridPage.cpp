/*
 * Runs the Sample tab: the grid holds the rows, and the Matrix Type box picks the default matrix
 * for new rows. matrixTyped_ records whether the box's text was typed: textEdited sets it, a pick
 * from the list clears it. MatrixTypeChosen, reached by a pick, by Return or by the focus leaving
 * the box, turns the text into a list entry or none; TakeControls then hands the grid the matching
 * default before the base class takes the blank count.
 */
#include "shell/qt/SampleGridPage.h"

#include "grid/qt/CSampleGrid.h"
#include "groups/CSampleGroup.h"
#include "platform/Cp1252.h"
#include "printing/RunTextFit.h"
#include "project/CSampleDoc.h"
#include "shell/PageRows.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace vintrel {

SampleGridPage::SampleGridPage(QWidget* parent)
    : ItemGridPage(new CSampleGrid, tr("Blan&k Samples:"), parent) {
    matrixType_ = new QComboBox(this);
    // Editable, but NoInsert and no completer: typing never adds an entry or completes one.
    matrixType_->setEditable(true);
    matrixType_->setInsertPolicy(QComboBox::NoInsert);
    matrixType_->setCompleter(nullptr);
    for (const char* entry : kMatrixTypes)
        matrixType_->addItem(QString::fromLatin1(entry));
    matrixType_->setCurrentIndex(0);
    matrixType_->lineEdit()->setMaxLength(kMatrixTypeLimit);
    // Both the box and its line edit are watched, since either can lose the focus.
    matrixType_->installEventFilter(this);
    matrixType_->lineEdit()->installEventFilter(this);
    // A pick from the list is not typed text, so the chosen index stands as it is.
    connect(matrixType_, &QComboBox::activated, this, [this] {
        matrixTyped_ = false;
        MatrixTypeChosen();
    });
    connect(matrixType_->lineEdit(), &QLineEdit::textEdited, this, [this] { matrixTyped_ = true; });
    connect(matrixType_->lineEdit(), &QLineEdit::returnPressed, this,
            &SampleGridPage::MatrixTypeChosen);
    AddSideField(tr("&Matrix Type:"), matrixType_);
}

SampleGridPage::~SampleGridPage() {
    // What closing sets off must not reach a page that is being destroyed.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    matrixType_->removeEventFilter(this);
    matrixType_->lineEdit()->removeEventFilter(this);
}

CSampleGrid& SampleGridPage::Grid() const {
    return static_cast<CSampleGrid&>(ItemGrid());
}

bool SampleGridPage::eventFilter(QObject* watched, QEvent* event) {
    // Focus passing to the box itself or a child of it is not leaving; only focus elsewhere
    // settles the text.
    if (event->type() == QEvent::FocusOut &&
        (watched == matrixType_ || watched == matrixType_->lineEdit()) &&
        !matrixType_->isAncestorOf(QApplication::focusWidget()) &&
        QApplication::focusWidget() != matrixType_)
        MatrixTypeChosen();
    return ItemGridPage::eventFilter(watched, event);
}

void SampleGridPage::MatrixTypeChosen() {
    // Only an entry of the list becomes the default: a typed text selects the entry it
    // spells, or none.
    int index = matrixType_->currentIndex();
    if (matrixTyped_) {
        std::string typed;
        // Typed text is converted to Windows-1252 before it is matched; a text that spells no
        // entry gives a negative index.
        Utf8ToCp1252(matrixType_->currentText().toStdString(), typed);
        index = MatrixTypeEntryOf(typed);
    }
    matrixTyped_ = false;
    matrixType_->setCurrentIndex(index);
    // With no matching entry the box is left blank rather than holding the typed text.
    if (index < 0)
        matrixType_->setEditText(QString());
    // The result is not used here; a refusal has already been reported by the take.
    TakeControls();
}

bool SampleGridPage::TakeControls() {
    std::string matrix;
    // The box's text, not its index, decides the default; after MatrixTypeChosen it is an entry or
    // blank.
    Utf8ToCp1252(matrixType_->currentText().toStdString(), matrix);
    Grid().SetDefaultMatrix(DefaultMatrixFor(matrix));
    return ItemGridPage::TakeControls();
}

void SampleGridPage::LoadSamples(CSampleDoc& doc) {
    Grid().AppendItems(doc.Samples, true, CItemGrid::Room::Grow);
    // The label type may have changed on another tab: the marks follow it.
    Grid().SetFitLabel(ProjectLabel(doc, doc.GetDateText(), doc.GetTimeText()));
}

void SampleGridPage::StoreSamples(CSampleDoc& doc) {
    StoreSampleRows(Grid().Samples(), doc);
}

void SampleGridPage::AppendFromGroup(const std::vector<CSample>& picked) {
    // An empty pick adds no rows and reports no change.
    if (picked.empty())
        return;
    Grid().AppendItems(picked, false);
    // The change is reported under the action's name.
    Grid().ReportChange(tr("Select From Group"));
}

bool SampleGridPage::CheckRowsForGroup() {
    return ItemGridPage::CheckRowsForGroup("Create Sample Group",
                                           "Please add samples before creating a sample group");
}

void SampleGridPage::SetRememberedGroup(CSampleGroup* group) {
    remembered_ = group;
    // A null group clears the remembered name.
    RememberName(group ? group->GetName() : std::string());
}

void SampleGridPage::LookUpRemembered(GroupLibrary* library, const std::string& name) {
    // A null library or an unknown name leaves no group; when one is found the remembered name is
    // kept as it is.
    remembered_ = library ? library->FindSampleGroup(name) : nullptr;
    if (!remembered_)
        RememberName({});
}

}  // namespace vintrel
