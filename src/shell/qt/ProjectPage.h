#pragma once
// The Project tab: the four project lines, the sampler, the label type (through the
// label-size chooser it hosts) and the label options the chosen type can print. What it
// decides lives in shell/ProjectFields.h; the widgets show the fields and pass events in.
//
// The boxes are the page's live state; the fields are what was last taken from them. Taking
// them checks each box in order and reports the first that fails (the message goes through
// vintrel::Report, the focus to that box).

#include "shell/ProjectFields.h"
#include "shell/qt/SamplePage.h"

class QCheckBox;
class QLineEdit;

namespace vintrel {

class CLabelSizeDialog;
class LimitedLineEdit;
struct AppSettings;

class ProjectPage : public SamplePage {
    Q_OBJECT
public:
    // settings: the remembered settings the page keeps current; must outlive the page. The
    // date and time texts start as the moment the page is built.
    explicit ProjectPage(AppSettings& settings, QWidget* parent = nullptr);
    ~ProjectPage() override;

    int PageNumber() const override { return kProject; }
    void Load(CSampleDoc& doc) override { LoadProject(doc); }
    void Store(CSampleDoc& doc) override { StoreProject(doc); }

    void LoadProject(CSampleDoc& doc);
    void StoreProject(CSampleDoc& doc);
    // Enables the options the chooser's label type allows, then asks for a store.
    void ApplyLabelType();

    // Takes the boxes into the fields; false (after the message) when one fails its check.
    // The sheet asks this before it lets the user leave the tab.
    bool TakeControls() override;
    const ProjectFields& Fields() const { return fields_; }
    // For Edit > Undo: the fields last taken and the chosen type; ShowUndoState puts a state
    // back into the boxes (the document gets it with the next store).
    ProjectState UndoState() const;
    void ShowUndoState(const ProjectState& state);
    // The fields as the boxes hold them now, taken without a word and without changing the
    // page: a box its check refuses (and the boxes after it) keeps what was last taken. The
    // recovery copy cannot wait for a box to be left.
    ProjectFields PendingFields() const;
    bool StorePending(CSampleDoc& doc) const override;

    CLabelSizeDialog& Chooser() { return *chooser_; }
    QLineEdit& LineBox(int index);  // 0 to 3
    QLineEdit& SampledByBox();
    QLineEdit& SeqStartBox();
    QLineEdit& DateBox();
    QLineEdit& TimeBox();
    QCheckBox& SeqBox() { return *seq_; }
    QCheckBox& BarCodeBox() { return *barCode_; }
    QCheckBox& DateCheck() { return *date_; }
    QCheckBox& TimeCheck() { return *time_; }

private:
    ProjectControls Controls() const;
    void ShowFields();
    void OnBarCodeClicked();
    void OnSeqClicked();
    void OnDateClicked();
    void OnTimeClicked();
    void OnBoxLeft();
    QWidget* BoxOf(ProjectBox box);

    AppSettings& settings_;
    ProjectFields fields_;
    LimitedLineEdit* lines_[4];
    LimitedLineEdit* sampledBy_;
    QCheckBox* seq_;
    QLineEdit* seqStart_;
    QCheckBox* barCode_;
    QCheckBox* date_;
    LimitedLineEdit* dateText_;
    QCheckBox* time_;
    LimitedLineEdit* timeText_;
    CLabelSizeDialog* chooser_;
};

}  // namespace vintrel
