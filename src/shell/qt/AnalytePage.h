#pragma once
// The Analysis tab: the project's analyses in a CAnalyteGrid, the number of blank analyses and the
// three group buttons.

#include "shell/qt/SamplePage.h"

#include <string>

namespace vintrel {

class CAnalyteGrid;
class CAnalyteGroup;
class GroupLibrary;

class AnalytePage : public SamplePage {
    Q_OBJECT
public:
    explicit AnalytePage(QWidget* parent = nullptr);
    ~AnalytePage() override;

    int PageNumber() const override { return kAnalysis; }
    void Load(CSampleDoc& doc) override { LoadAnalyses(doc); }
    void Store(CSampleDoc& doc) override { StoreAnalyses(doc); }

    void LoadAnalyses(CSampleDoc& doc);
    void StoreAnalyses(CSampleDoc& doc);

    CAnalyteGrid& Grid() { return *grid_; }
    // The number of blank analyses to print (0 to 100).
    int BlankAnalyses() const;
    // The same for the print job: takes the box's text first; a bad entry is reported and
    // the previous number kept.
    int BlankAnalysisCount();

    // Where RememberedGroup is looked up; may be null (no library: nothing is remembered).
    void SetLibrary(GroupLibrary* library) { library_ = library; }
    // The group Create Group last stored into, or null.
    CAnalyteGroup* RememberedGroup() const { return remembered_; }
    void SetRememberedGroup(CAnalyteGroup* group);
    // The library replaced its groups: look the remembered group up again by name.
    void RefreshRememberedGroup();

signals:
    void SelectFromGroupRequested();
    void CreateGroupRequested();
    void EditGroupRequested();

private:
    CAnalyteGrid* grid_;
    GroupLibrary* library_ = nullptr;
    CAnalyteGroup* remembered_ = nullptr;
    std::string rememberedName_;
};

}  // namespace vintrel
