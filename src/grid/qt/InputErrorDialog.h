#pragma once
// "Input Error": an entry is longer than its column takes. "&Truncate" (the default button)
// cuts it to fit; "&Edit", Esc and the close box send the user back to the cell.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vintrel {

class InputErrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit InputErrorDialog(const QString& message, QWidget* parent = nullptr);

    // Shows the dialog modally; true for Truncate, false for Edit.
    static bool AskTruncate(const QString& message, QWidget* parent = nullptr);

    QString Message() const;
    QPushButton* TruncateButton() const { return truncate_; }
    QPushButton* EditButton() const { return edit_; }

private:
    QLabel* message_;
    QPushButton* truncate_;
    QPushButton* edit_;
};

}  // namespace vintrel
