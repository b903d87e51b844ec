#include "shell/qt/PreviewPage.h"

#include "labels/PreviewLabel.h"
#include "labels/Symbology.h"
#include "labels/qt/CLabelSizeDialog.h"
#include "labels/qt/QPainterCanvas.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <QPainter>

namespace vintrel {

namespace {

// The chooser's place beside the label, and the least room the widest built-in label
// (4 inches at 90 per inch, from 20) leaves it.
constexpr int kChooserLeft = 422;
constexpr int kChooserTop = 10;
constexpr int kChooserLeftMin = kPreviewLeftUnits + 4 * kPreviewUnitsPerInch + 16;
constexpr int kChooserHeight = 200;

}  // namespace

PreviewPage::PreviewPage(AppSettings& settings, QWidget* parent)
    : SamplePage(parent), settings_(settings), chooser_(new CLabelSizeDialog(this)) {
    label_.SetResolution(kPreviewUnitsPerInch, kPreviewUnitsPerInch);
    label_.SetOrigin(kPreviewLeftUnits, kPreviewTopUnits);
    setMinimumSize(kChooserLeftMin + chooser_->minimumSizeHint().width() + 8, 300);
    PlaceChooser();
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    connect(chooser_, &CLabelSizeDialog::labelTypeChanged, this, &PreviewPage::OnLabelTypeChanged);
}

PreviewPage::~PreviewPage() {
    // Closing the window moves the focus out of an open box or cell; what that sets off
    // must not reach a page that is being destroyed.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void PreviewPage::PlaceChooser() {
    // Beside the widest label, narrowed to the page rather than cut off by its edge.
    const int wanted = chooser_->sizeHint().width();
    const int x = std::max(kChooserLeftMin, std::min(kChooserLeft, width() - wanted - 8));
    const int w = std::max(chooser_->minimumSizeHint().width(), std::min(wanted, width() - x - 8));
    chooser_->setGeometry(x, kChooserTop, w, kChooserHeight);
}

void PreviewPage::resizeEvent(QResizeEvent* event) {
    SamplePage::resizeEvent(event);
    PlaceChooser();
}

void PreviewPage::LoadPreview(CSampleDoc& doc) {
    chooser_->SetLabelType(doc.GetLabelType());
    LoadPreviewLabel(label_, doc);
    label_.SetSymbology(ChosenSymbology(settings_));
    update();
}

void PreviewPage::StorePreview(CSampleDoc& doc) {
    doc.SetLabelType(chooser_->GetLabelType());
}

int32_t PreviewPage::LabelType() const {
    return chooser_->GetLabelType();
}

void PreviewPage::ShowLabelType(int32_t type) {
    chooser_->SetLabelType(type);
    label_.SetLabelType(chooser_->GetLabelType());
    settings_.DefaultLabel = chooser_->GetLabelType();
    update();
}

void PreviewPage::DrawLabel(QPainter& painter) const {
    QPainterCanvas canvas(painter);
    DrawPreviewLabel(canvas, label_, kPreviewCornerUnits);
}

void PreviewPage::paintEvent(QPaintEvent*) {
    // The whole page is repainted from its background, so a smaller label leaves no trace
    // of a larger frame before it.
    QPainter painter(this);
    DrawLabel(painter);
}

void PreviewPage::OnLabelTypeChanged() {
    const int32_t type = chooser_->GetLabelType();
    label_.SetLabelType(type);
    repaint();
    settings_.DefaultLabel = type;
    emit PageNotify(0, 1);
}

}  // namespace vintrel
