#pragma once
// The Sample tab: the project's samples in a CSampleGrid, the Matrix Type default for new
// rows, the number of blank samples and the three group buttons.

#include "shell/qt/SamplePage.h"

#include <string>

namespace vintrel {

class CSampleGrid;
class CSampleGroup;
class GroupLibrary;

class SampleGridPage : public SamplePage {
    Q_OBJECT
public:
    explicit SampleGridPage(QWidget* parent = nullptr);
    ~SampleGridPage() override;

    int PageNumber() const override { return kSample; }
    void Load(CSampleDoc& doc) override { LoadSamples(doc); }
    void Store(CSampleDoc& doc) override { StoreSamples(doc); }

    void LoadSamples(CSampleDoc& doc);
    void StoreSamples(CSampleDoc& doc);

    CSampleGrid& Grid() { return *grid_; }
    // The number of blank samples to print (0 to 100).
    int BlankSamples() const;
    // The same for the print job: takes the box's text first; a bad entry is reported and
    // the previous number kept.
    int BlankSampleCount();

    // Where RememberedGroup is looked up; may be null (no library: nothing is remembered).
    void SetLibrary(GroupLibrary* library) { library_ = library; }
    // The group Create Group last stored into, or null.
    CSampleGroup* RememberedGroup() const { return remembered_; }
    void SetRememberedGroup(CSampleGroup* group);
    // The library replaced its groups: look the remembered group up again by name.
    void RefreshRememberedGroup();

signals:
    void SelectFromGroupRequested();
    void CreateGroupRequested();
    void EditGroupRequested();

private:
    CSampleGrid* grid_;
    GroupLibrary* library_ = nullptr;
    CSampleGroup* remembered_ = nullptr;
    std::string rememberedName_;
};

}  // namespace vintrel
