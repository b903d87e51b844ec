#include "shell/qt/AnalytePage.h"

#include "grid/qt/CAnalyteGrid.h"
#include "groups/CAnalyteGroup.h"
#include "groups/GroupLibrary.h"
#include "project/CSampleDoc.h"

namespace vintrel {

AnalytePage::AnalytePage(QWidget* parent) : SamplePage(parent), grid_(new CAnalyteGrid(this)) {}

AnalytePage::~AnalytePage() = default;

void AnalytePage::LoadAnalyses(CSampleDoc&) {}

void AnalytePage::StoreAnalyses(CSampleDoc&) {}

int AnalytePage::BlankAnalyses() const {
    return 0;
}

int AnalytePage::BlankAnalysisCount() {
    return BlankAnalyses();
}

void AnalytePage::SetRememberedGroup(CAnalyteGroup* group) {
    remembered_ = group;
    rememberedName_ = group ? group->GetName() : std::string();
}

void AnalytePage::RefreshRememberedGroup() {
    // The old pointer may already be gone; only the name is safe to use.
    if (rememberedName_.empty())
        return;
    remembered_ = library_ ? library_->FindAnalyteGroup(rememberedName_) : nullptr;
    if (!remembered_)
        rememberedName_.clear();
}

}  // namespace vintrel
