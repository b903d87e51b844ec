#pragma once
// The "Project" page of the Options sheet: the four project lines and the sampler's initials
// that every new project starts with, and the bar code's symbology (the user's setting, for
// every project printed).

#include <QWidget>

#include <string>

class QComboBox;
class QLineEdit;

namespace vintrel {

struct OptionsValues;

class DefaultProjectPage : public QWidget {
    Q_OBJECT
public:
    explicit DefaultProjectPage(QWidget* parent = nullptr);

    void Show(const OptionsValues& values);
    // Reads the fields into values; an empty text, or else why a field cannot be kept
    // (focus goes to it).
    std::string Read(OptionsValues& values);

    QLineEdit* LineField(int index) const { return lines_[index]; }
    QLineEdit* SampledByField() const { return sampledBy_; }
    QComboBox* SymbologyField() const { return symbology_; }

private:
    QLineEdit* lines_[4];
    QLineEdit* sampledBy_;
    QComboBox* symbology_;
};

}  // namespace vintrel
