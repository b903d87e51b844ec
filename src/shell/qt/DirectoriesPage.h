#pragma once
// The "Directories" page of the Options sheet: the project, sample-group and analysis-group
// directories, each with a "Change..." picker, and whether the main window can be resized
// (which shows at the next start).

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vintrel {

struct OptionsValues;

class DirectoriesPage : public QWidget {
    Q_OBJECT
public:
    // Answers the chosen directory, or nothing when the user cancelled.
    using PickDirectory =
        std::function<std::optional<QString>(QWidget* parent, const QString& start)>;

    explicit DirectoriesPage(QWidget* parent = nullptr);

    void Show(const OptionsValues& values);
    // Reads the fields into values; an empty text, or else why a field cannot be kept.
    std::string Read(OptionsValues& values);

    // Tests pick without a dialog.
    void SetPickDirectory(PickDirectory pick) { pick_ = std::move(pick); }

    QLineEdit* ProjectDirField() const { return fields_[0]; }
    QLineEdit* SampleDirField() const { return fields_[1]; }
    QLineEdit* AnalyteDirField() const { return fields_[2]; }
    QPushButton* ChangeButton(int index) const { return change_[index]; }
    QCheckBox* ResizableBox() const { return resizable_; }

private:
    void Change(int index);

    QLineEdit* fields_[3];
    QPushButton* change_[3];
    QCheckBox* resizable_;
    PickDirectory pick_;
};

}  // namespace vintrel
