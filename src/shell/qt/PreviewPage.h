#pragma once
// The Preview tab: the first label the project would print, framed at a fixed place, and a
// second label-size chooser so the type can be changed while its effect is seen.

#include "shell/qt/SamplePage.h"

namespace vintrel {

struct AppSettings;

class PreviewPage : public SamplePage {
    Q_OBJECT
public:
    explicit PreviewPage(AppSettings& settings, QWidget* parent = nullptr);
    ~PreviewPage() override;

    int PageNumber() const override { return kPreview; }
    void Load(CSampleDoc& doc) override { LoadPreview(doc); }
    void Store(CSampleDoc& doc) override { StorePreview(doc); }

    void LoadPreview(CSampleDoc& doc);
    void StorePreview(CSampleDoc& doc);

private:
    AppSettings& settings_;
};

}  // namespace vintrel
