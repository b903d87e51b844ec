#pragma once
// The Project tab: the four project lines, the sampler, the label type (through the
// label-size chooser it hosts) and the label options the chosen type can print.

#include "shell/qt/SamplePage.h"

namespace vintrel {

struct AppSettings;

class ProjectPage : public SamplePage {
    Q_OBJECT
public:
    // settings: the remembered settings the page keeps current; must outlive the page.
    explicit ProjectPage(AppSettings& settings, QWidget* parent = nullptr);
    ~ProjectPage() override;

    int PageNumber() const override { return kProject; }
    void Load(CSampleDoc& doc) override { LoadProject(doc); }
    void Store(CSampleDoc& doc) override { StoreProject(doc); }

    void LoadProject(CSampleDoc& doc);
    void StoreProject(CSampleDoc& doc);

private:
    AppSettings& settings_;
};

}  // namespace vintrel
