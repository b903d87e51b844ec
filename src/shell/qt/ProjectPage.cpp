#include "shell/qt/ProjectPage.h"

#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

namespace vintrel {

ProjectPage::ProjectPage(AppSettings& settings, QWidget* parent)
    : SamplePage(parent), settings_(settings) {}

ProjectPage::~ProjectPage() = default;

void ProjectPage::LoadProject(CSampleDoc&) {}

void ProjectPage::StoreProject(CSampleDoc&) {}

}  // namespace vintrel
