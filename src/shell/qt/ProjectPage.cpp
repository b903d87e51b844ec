/*
 * The Project tab holds four label lines, the sampler and the label options, all mirrored in
 * fields_, which stands between the boxes and the document. ShowFields copies fields_ into the
 * controls. TakeControls reads them back through TakeProjectControls, reporting and focusing the
 * first refused box. LoadProject and StoreProject move fields_ to and from the document together
 * with the chooser's label type. Check-box clicks and box exits take the controls, copy option
 * choices into the shared settings, and emit PageNotify(0, 1).
 */
#include "shell/qt/ProjectPage.h"

#include "labels/qt/CLabelSizeDialog.h"
#include "platform/Cp1252.h"
#include "platform/Reporter.h"
#include "platform/qt/LimitedLineEdit.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <ctime>

namespace vintrel {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

ProjectPage::ProjectPage(AppSettings& settings, QWidget* parent)
    : SamplePage(parent), settings_(settings) {
    // The current local date and time become fields_' date and time texts, which the constructor's
    // ShowFields then displays.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills local itself instead of returning a shared static buffer.
    localtime_r(&now, &local);
    fields_.dateText = ProjectDateText(local);
    fields_.timeText = ProjectTimeText(local);

    // Project Information: the four lines and the sampler.
    auto* info = new QGroupBox(tr("Project Information"), this);
    auto* infoGrid = new QGridLayout(info);
    const int lineLimits[4] = {kLine12Limit, kLine12Limit, kLine34Limit, kLine34Limit};
    for (int i = 0; i < 4; ++i) {
        lines_[i] = new LimitedLineEdit(lineLimits[i], info);
        auto* label = new QLabel(tr("Line &%1:").arg(i + 1), info);
        label->setBuddy(lines_[i]);
        infoGrid->addWidget(label, i, 0);
        infoGrid->addWidget(lines_[i], i, 1, 1, 2);
    }
    sampledBy_ = new LimitedLineEdit(kSampledByLimit, info);
    sampledBy_->setMaximumWidth(sampledBy_->fontMetrics().horizontalAdvance("WWWW") + 16);
    auto* byLabel = new QLabel(tr("Sampled b&y:"), info);
    byLabel->setBuddy(sampledBy_);
    infoGrid->addWidget(byLabel, 4, 0);
    infoGrid->addWidget(sampledBy_, 4, 1);
    infoGrid->setColumnStretch(2, 1);

    auto* note = new QFrame(this);
    note->setFrameShape(QFrame::StyledPanel);
    note->setFrameShadow(QFrame::Sunken);
    auto* noteLayout = new QVBoxLayout(note);
    auto* noteText = new QLabel(tr("The project tab is used to enter information about your "
                                   "client and site (usually top four lines of each label)."),
                                note);
    noteText->setWordWrap(true);
    noteLayout->addWidget(noteText);

    auto* left = new QVBoxLayout;
    left->addWidget(info);
    left->addWidget(note);
    left->addStretch(1);

    // Label Options: numbering, bar code, date, time and the label size.
    auto* options = new QGroupBox(tr("Label Options"), this);
    auto* optionGrid = new QGridLayout(options);
    seq_ = new QCheckBox(tr("&Sequential Numbers"), options);
    seqStart_ = new QLineEdit(options);
    // A leading minus is let through so that the range message can explain it.
    seqStart_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]{0,9}"), seqStart_));
    barCode_ = new QCheckBox(tr("&Bar Code"), options);
    date_ = new QCheckBox(tr("&Date"), options);
    dateText_ = new LimitedLineEdit(kDateTextLimit, options);
    time_ = new QCheckBox(tr("&Time"), options);
    timeText_ = new LimitedLineEdit(kTimeTextLimit, options);
    // Each short box gets the wider of a date like 00/00/00 and eight nines, plus 16 pixels for
    // the frame.
    const int shortBox = seqStart_->fontMetrics().horizontalAdvance("00/00/00") + 16;
    for (QLineEdit* box :
         {seqStart_, static_cast<QLineEdit*>(dateText_), static_cast<QLineEdit*>(timeText_)})
        box->setFixedWidth(
            std::max(shortBox, seqStart_->fontMetrics().horizontalAdvance("99999999") + 16));
    optionGrid->addWidget(seq_, 0, 0);
    optionGrid->addWidget(seqStart_, 0, 1);
    optionGrid->addWidget(barCode_, 1, 0);
    optionGrid->addWidget(date_, 2, 0);
    optionGrid->addWidget(dateText_, 2, 1);
    optionGrid->addWidget(time_, 3, 0);
    optionGrid->addWidget(timeText_, 3, 1);
    chooser_ = new CLabelSizeDialog(options);
    optionGrid->addWidget(chooser_, 4, 0, 1, 2);
    optionGrid->setRowStretch(4, 1);

    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 1);
    page->addWidget(options, 0);

    // Tab order follows reading order: the lines, the sampler, then the options.
    QWidget* order[] = {lines_[0], lines_[1], lines_[2],       lines_[3], sampledBy_,
                        seq_,      seqStart_, barCode_,        date_,     dateText_,
                        time_,     timeText_, chooser_->List()};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // clicked fires only for user clicks, not for setChecked, so ShowFields does not set these
    // handlers off again.
    connect(barCode_, &QCheckBox::clicked, this, &ProjectPage::OnBarCodeClicked);
    connect(seq_, &QCheckBox::clicked, this, &ProjectPage::OnSeqClicked);
    connect(date_, &QCheckBox::clicked, this, &ProjectPage::OnDateClicked);
    connect(time_, &QCheckBox::clicked, this, &ProjectPage::OnTimeClicked);
    for (QLineEdit* box : {static_cast<QLineEdit*>(lines_[0]), static_cast<QLineEdit*>(lines_[1]),
                           static_cast<QLineEdit*>(lines_[2]), static_cast<QLineEdit*>(lines_[3]),
                           static_cast<QLineEdit*>(sampledBy_), seqStart_,
                           static_cast<QLineEdit*>(dateText_), static_cast<QLineEdit*>(timeText_)})
        connect(box, &QLineEdit::editingFinished, this, &ProjectPage::OnBoxLeft);
    connect(chooser_, &CLabelSizeDialog::labelTypeChanged, this, &ProjectPage::ApplyLabelType);

    // The date and time texts start disabled whatever fields_ holds; LoadProject later enables
    // them from the loaded choices.
    ShowFields();
    dateText_->setEnabled(false);
    timeText_->setEnabled(false);
}

ProjectPage::~ProjectPage() {
    // Closing the window moves the focus out of an open box or cell; what that sets off
    // must not reach a page that is being destroyed.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

QLineEdit& ProjectPage::LineBox(int index) {
    return *lines_[index];
}
QLineEdit& ProjectPage::SampledByBox() {
    return *sampledBy_;
}
QLineEdit& ProjectPage::SeqStartBox() {
    return *seqStart_;
}
QLineEdit& ProjectPage::DateBox() {
    return *dateText_;
}
QLineEdit& ProjectPage::TimeBox() {
    return *timeText_;
}

void ProjectPage::ShowFields() {
    const ProjectControls controls = ShowProjectFields(fields_);
    for (int i = 0; i < 4; ++i)
        lines_[i]->setText(FromUtf8(controls.lines[i]));
    sampledBy_->setText(FromUtf8(controls.sampledBy));
    seq_->setChecked(controls.seq);
    seqStart_->setText(FromUtf8(controls.seqStart));
    barCode_->setChecked(controls.barCode);
    date_->setChecked(controls.date);
    dateText_->setText(FromUtf8(controls.dateText));
    time_->setChecked(controls.time);
    timeText_->setText(FromUtf8(controls.timeText));
    // Show each text from its start, as a long project line is read.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setCursorPosition(0);
}

// Maps the box named in a refusal to its widget. A value outside the enum gives null, which
// TakeControls checks before focusing.
QWidget* ProjectPage::BoxOf(ProjectBox box) {
    switch (box) {
        case ProjectBox::Line1:
            return lines_[0];
        case ProjectBox::Line2:
            return lines_[1];
        case ProjectBox::Line3:
            return lines_[2];
        case ProjectBox::Line4:
            return lines_[3];
        case ProjectBox::BarCode:
            return barCode_;
        case ProjectBox::Seq:
            return seq_;
        case ProjectBox::SeqStart:
            return seqStart_;
        case ProjectBox::SampledBy:
            return sampledBy_;
        case ProjectBox::Date:
            return date_;
        case ProjectBox::Time:
            return time_;
        case ProjectBox::DateText:
            return dateText_;
        case ProjectBox::TimeText:
            return timeText_;
    }
    return nullptr;
}

// Reads every control as it stands, without any check.
ProjectControls ProjectPage::Controls() const {
    ProjectControls controls;
    for (int i = 0; i < 4; ++i)
        controls.lines[i] = lines_[i]->text().toStdString();
    controls.barCode = barCode_->isChecked();
    controls.seq = seq_->isChecked();
    controls.seqStart = seqStart_->text().toStdString();
    controls.sampledBy = sampledBy_->text().toStdString();
    controls.date = date_->isChecked();
    controls.time = time_->isChecked();
    controls.dateText = dateText_->text().toStdString();
    controls.timeText = timeText_->text().toStdString();
    return controls;
}

// Applies the controls to a copy of fields_, so fields_ is untouched and a refusal is ignored
// here.
ProjectFields ProjectPage::PendingFields() const {
    ProjectFields pending = fields_;
    TakeProjectControls(Controls(), pending);
    return pending;
}

// Writes only when the boxes differ from fields_. When nothing changed it answers false and leaves
// doc alone.
bool ProjectPage::StorePending(CSampleDoc& doc) const {
    const ProjectFields pending = PendingFields();
    if (pending == fields_) {
        return false;
    }
    StoreProjectFields(pending, chooser_->GetLabelType(), doc);
    return true;
}

// The refusal's UTF-8 message is converted to CP-1252 for the report. The offending box then takes
// the focus, and a line edit has its text selected so that typing replaces it.
bool ProjectPage::TakeControls() {
    const auto failure = TakeProjectControls(Controls(), fields_);
    if (!failure)
        return true;
    std::string text;
    Utf8ToCp1252(failure->message, text);
    ReportRefusal(text);
    if (QWidget* box = BoxOf(failure->box)) {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
    }
    return false;
}

// The chooser takes the document's type first, because ApplyLabelType at the end reads it to
// enable the numbering and bar-code boxes. The date and time texts follow the loaded check states.
void ProjectPage::LoadProject(CSampleDoc& doc) {
    chooser_->SetLabelType(doc.GetLabelType());
    LoadProjectFields(doc, fields_);
    timeText_->setEnabled(fields_.timeOn != 0);
    dateText_->setEnabled(fields_.dateOn != 0);
    ShowFields();
    ApplyLabelType();
}

void ProjectPage::StoreProject(CSampleDoc& doc) {
    // A refusal is reported but does not stop the store; fields_ is written as TakeControls left
    // it.
    TakeControls();
    StoreProjectFields(fields_, chooser_->GetLabelType(), doc);
}

// Pairs fields_ with the chooser's type; ShowUndoState puts the same pair back.
ProjectState ProjectPage::UndoState() const {
    return {fields_, chooser_->GetLabelType()};
}

void ProjectPage::ShowUndoState(const ProjectState& state) {
    // A remembered choice follows only the boxes the step changes, as a click on them would.
    const ProjectFields& f = state.fields;
    // Each option is compared before fields_ is replaced. For example, an undo that only turns
    // Date off rewrites settings_.Date and no other remembered choice.
    if (f.barCodeOn != fields_.barCodeOn)
        settings_.BarCode = f.barCodeOn;
    if (f.seqOn != fields_.seqOn)
        settings_.SequentialNumbers = f.seqOn;
    if (f.dateOn != fields_.dateOn)
        settings_.Date = f.dateOn;
    if (f.timeOn != fields_.timeOn)
        settings_.Time = f.timeOn;
    // The options state is worked out from the type read back from the chooser, not from
    // state.labelType directly.
    chooser_->SetLabelType(state.labelType);
    fields_ = f;
    // Unlike the member ApplyLabelType, this path emits no PageNotify.
    const LabelOptionState options =
        vintrel::ApplyLabelType(chooser_->GetLabelType(), fields_, settings_);
    seq_->setEnabled(options.seqEnabled);
    seqStart_->setEnabled(options.seqStartEnabled);
    barCode_->setEnabled(options.barCodeEnabled);
    dateText_->setEnabled(fields_.dateOn != 0);
    timeText_->setEnabled(fields_.timeOn != 0);
    ShowFields();
}

void ProjectPage::ApplyLabelType() {
    // The free function vintrel::ApplyLabelType is given fields_ and settings_ and answers which
    // option boxes stay enabled; ShowFields then shows fields_.
    const LabelOptionState state =
        vintrel::ApplyLabelType(chooser_->GetLabelType(), fields_, settings_);
    seq_->setEnabled(state.seqEnabled);
    seqStart_->setEnabled(state.seqStartEnabled);
    barCode_->setEnabled(state.barCodeEnabled);
    ShowFields();
    emit PageNotify(0, 1);
}

void ProjectPage::OnBarCodeClicked() {
    // The controls are taken first so that fields_ holds the new check state before it is copied
    // into the settings.
    TakeControls();
    settings_.BarCode = fields_.barCodeOn;
    emit PageNotify(0, 1);
}

void ProjectPage::OnSeqClicked() {
    TakeControls();
    // ApplyLabelType runs again with the new numbering choice, resetting which option boxes are
    // enabled and showing the fields again.
    ApplyLabelType();
    settings_.SequentialNumbers = fields_.seqOn;
    emit PageNotify(0, 1);
}

void ProjectPage::OnDateClicked() {
    TakeControls();
    settings_.Date = fields_.dateOn;
    // The date text can be edited only while Date is checked.
    dateText_->setEnabled(fields_.dateOn != 0);
    emit PageNotify(0, 1);
}

void ProjectPage::OnTimeClicked() {
    TakeControls();
    settings_.Time = fields_.timeOn;
    timeText_->setEnabled(fields_.timeOn != 0);
    emit PageNotify(0, 1);
}

// The notice is emitted even when the take was refused, so the sheet hears of every box exit.
void ProjectPage::OnBoxLeft() {
    TakeControls();
    emit PageNotify(0, 1);
}

}  // namespace vintrel
