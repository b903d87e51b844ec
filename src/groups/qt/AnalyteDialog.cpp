/*
 * Builds the analysis dialog, fills it from the record in Edit mode, and writes back to the record
 * only in accept. The count box takes digits alone. The two arrow buttons and the Up and Down
 * keys, which eventFilter catches, all go through Step. Step reads the current text, adds or takes
 * one, and clamps the result. accept hands the three texts to TakeItemFields and goes no further
 * when it refuses them.
 */
#include "groups/qt/AnalyteDialog.h"

#include "grid/TableLayout.h"
#include "groups/qt/ItemFields.h"
#include "platform/Strings.h"
#include "platform/qt/LimitedLineEdit.h"
#include "project/CAnalyte.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vintrel {
namespace {

// Bounds for Step only: a typed 250 is kept until an arrow is used, and then Up gives 100, since
// 251 clamps down.
constexpr int kStepLow = 1;
constexpr int kStepHigh = 100;

}  // namespace

AnalyteDialog::AnalyteDialog(CAnalyte* record, Mode mode, QWidget* parent)
    : QDialog(parent),
      record_(record),
      // Typing stops at the table's limits; a longer stored text is shown whole and refused
      // on OK, never cut in silence.
      name_(new LimitedLineEdit(TableLayout::Analyte().columns[0].limit, this)),
      preservative_(new LimitedLineEdit(TableLayout::Analyte().columns[1].limit, this)),
      containers_(new QLineEdit(this)) {
    // Clears the context-help flag so the title bar shows no help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Nine digits always fit the record's 32-bit count.
    containers_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
    containers_->setAlignment(Qt::AlignRight);
    // The box is sized for about six '0' glyphs plus 12 pixels, so a nine-digit count scrolls
    // inside it.
    containers_->setMaximumWidth(
        containers_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6 + 12);
    // The filter lets eventFilter see the box's key presses before the line edit handles them.
    containers_->installEventFilter(this);

    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    // While a button is held, it keeps emitting clicked, so the count keeps stepping.
    up->setAutoRepeat(true);
    // Focus stays in the count box after a click, so typing carries on there.
    up->setFocusPolicy(Qt::NoFocus);
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    down->setFocusPolicy(Qt::NoFocus);
    connect(up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    auto* count = new QHBoxLayout;
    count->setSpacing(2);
    count->addWidget(containers_);
    count->addWidget(up);
    count->addWidget(down);
    count->addStretch();

    auto* form = new QFormLayout;
    form->addRow(tr("&Analysis:"), name_);
    form->addRow(tr("&Preservative:"), preservative_);
    auto* countLabel = new QLabel(tr("&Containers:"), this);
    // The buddy makes the label's shortcut focus the box; the row's field is a layout, which
    // cannot take focus itself.
    countLabel->setBuddy(containers_);
    form->addRow(countLabel, count);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AnalyteDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AnalyteDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);
    // The name box is at least about 32 average characters wide.
    name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 32);

    // Edit without a record falls back to the Add title and a count of 1, just as Add does.
    if (mode == Edit && record_) {
        setWindowTitle(tr("Edit Analysis"));
        // Record texts are Windows-1252 bytes, converted here for display.
        name_->setText(FromCp1252(record_->GetName()));
        preservative_->setText(FromCp1252(record_->GetPreservative()));
        containers_->setText(QString::number(record_->GetContainers()));
    } else {
        setWindowTitle(tr("Add Analysis"));
        containers_->setText(QStringLiteral("1"));
    }
    name_->setFocus();
}

void AnalyteDialog::Step(int by) {
    // Step reads the text as a decimal number and adds `by`. A box showing 0 stepped Down gives 1,
    // and 5 stepped Up gives 6.
    int value = DecimalValue(containers_->text().toStdString());
    value = std::clamp(value + by, kStepLow, kStepHigh);
    containers_->setText(QString::number(value));
}

bool AnalyteDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the count box are handled here; everything else goes on to QDialog.
    if (watched == containers_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Returning true consumes the key, so the line edit never sees Up or Down.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AnalyteDialog::accept() {
    std::string name, preservative, containers;
    // Each field gets a callback that can put a new text into its own box, for TakeItemFields to
    // use.
    auto setter = [](QLineEdit* box) { return [box](const QString& t) { box->setText(t); }; };
    const ItemField fields[] = {
        {1, name_->text(), &name, name_, setter(name_)},
        {2, preservative_->text(), &preservative, preservative_, setter(preservative_)},
        // 0 or nothing would print no label for the analysis: refused as the table does.
        {3, containers_->text(), &containers, containers_, setter(containers_)},
    };
    // On a refusal the dialog stays open and the record is left as it was.
    if (!TakeItemFields(GroupKind::AnalyteLibrary, fields, truncate_, this)) {
        return;
    }
    // Without a record, OK still closes the dialog as accepted, but nothing is written.
    if (record_) {
        record_->SetName(name);
        record_->SetPreservative(preservative);
        // By this point the texts have passed TakeItemFields, so the count text is turned into a
        // number and stored.
        record_->SetContainers(DecimalValue(containers));
    }
    QDialog::accept();
}

}  // namespace vintrel
