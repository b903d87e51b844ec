#include "shell/qt/SampleGridPage.h"

#include "grid/qt/CSampleGrid.h"
#include "groups/CSampleGroup.h"
#include "groups/GroupLibrary.h"
#include "project/CSampleDoc.h"

namespace vintrel {

SampleGridPage::SampleGridPage(QWidget* parent)
    : SamplePage(parent), grid_(new CSampleGrid(this)) {}

SampleGridPage::~SampleGridPage() = default;

void SampleGridPage::LoadSamples(CSampleDoc&) {}

void SampleGridPage::StoreSamples(CSampleDoc&) {}

int SampleGridPage::BlankSamples() const {
    return 0;
}

int SampleGridPage::BlankSampleCount() {
    return BlankSamples();
}

void SampleGridPage::SetRememberedGroup(CSampleGroup* group) {
    remembered_ = group;
    rememberedName_ = group ? group->GetName() : std::string();
}

void SampleGridPage::RefreshRememberedGroup() {
    // The old pointer may already be gone; only the name is safe to use.
    if (rememberedName_.empty())
        return;
    remembered_ = library_ ? library_->FindSampleGroup(rememberedName_) : nullptr;
    if (!remembered_)
        rememberedName_.clear();
}

}  // namespace vintrel
