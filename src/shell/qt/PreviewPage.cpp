#include "shell/qt/PreviewPage.h"

#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

namespace vintrel {

PreviewPage::PreviewPage(AppSettings& settings, QWidget* parent)
    : SamplePage(parent), settings_(settings) {}

PreviewPage::~PreviewPage() = default;

void PreviewPage::LoadPreview(CSampleDoc&) {}

void PreviewPage::StorePreview(CSampleDoc&) {}

}  // namespace vintrel
