#pragma once
// The Preview tab: the first label the project would print, framed, drawn at 90 pixels per
// inch by the same drawing that prints it, and a second label-size chooser so the type can
// be changed while its effect is seen.

#include "labels/CLabel.h"
#include "shell/qt/SamplePage.h"

namespace vintrel {

class CLabelSizeDialog;
struct AppSettings;

class PreviewPage : public SamplePage {
    Q_OBJECT
public:
    // settings: DefaultLabel follows a type chosen here; must outlive the page.
    explicit PreviewPage(AppSettings& settings, QWidget* parent = nullptr);
    ~PreviewPage() override;

    int PageNumber() const override { return kPreview; }
    void Load(CSampleDoc& doc) override { LoadPreview(doc); }
    void Store(CSampleDoc& doc) override { StorePreview(doc); }

    // The chooser and the label take the document's data. Without samples (analyses) the
    // label keeps the one it had.
    void LoadPreview(CSampleDoc& doc);
    // The chooser's type into the document.
    void StorePreview(CSampleDoc& doc);

    CLabelSizeDialog& Chooser() { return *chooser_; }
    // The chosen type; ShowLabelType chooses one as the user would (for Edit > Undo), without
    // a store.
    int32_t LabelType() const;
    void ShowLabelType(int32_t type);
    const CLabel& Label() const { return label_; }
    // Draws the framed label on painter (the page's paint, and benchmarks).
    void DrawLabel(class QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnLabelTypeChanged();
    void PlaceChooser();

    AppSettings& settings_;
    CLabel label_;
    CLabelSizeDialog* chooser_;
};

}  // namespace vintrel
