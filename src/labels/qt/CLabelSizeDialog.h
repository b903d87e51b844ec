#pragma once
// The label-size chooser: a "Label Size:" list of the built-in label types that the Project
// and Preview tabs each host inside themselves. It only shows and reports a choice; the
// hosting page decides what a new type means for the project.

#include <QWidget>

#include <cstdint>

class QListWidget;

namespace vintrel {

class CLabelSizeDialog : public QWidget {
    Q_OBJECT
public:
    explicit CLabelSizeDialog(QWidget* parent = nullptr);

    // The type of the selected row; -1 (the Test type) with no selection.
    int32_t GetLabelType() const;
    // Selects the type's row; type 0 and numbers without a row clear the selection. No
    // notification follows.
    void SetLabelType(int32_t type);

    QListWidget* List() const { return list_; }

signals:
    // The user picked another label size (mouse or keyboard), once per change. A click
    // that would leave no size selected is undone and reports nothing.
    void labelTypeChanged();

private:
    QListWidget* list_;
    bool programChange_ = false;
    int chosenRow_ = -1;  // the row selected last, by the user or the program
};

}  // namespace vintrel
