#pragma once
// The tables' Find and Replace window. It stays open beside the table (modeless) and only
// asks: the grid that owns it searches and replaces when a button is pressed.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vintrel {

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceDialog(QWidget* parent);

    // Find only hides the replace line and its buttons.
    void SetFindOnly(bool findOnly);
    bool FindOnly() const { return findOnly_; }

    QString FindText() const;
    QString ReplaceText() const;
    bool MatchCase() const;
    void SetFindText(const QString& text);
    // A line under the fields ("3 cells replaced."); empty hides it.
    void SetStatus(const QString& text);

    QLineEdit* FindField() const { return find_; }
    QLineEdit* ReplaceField() const { return replace_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QPushButton* FindNextButton() const { return findNext_; }
    QPushButton* ReplaceButton() const { return replaceOne_; }
    QPushButton* ReplaceAllButton() const { return replaceAll_; }
    QLabel* StatusLabel() const { return status_; }

signals:
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();

private:
    void UpdateButtons();

    QLineEdit* find_;
    QLabel* replaceLabel_;
    QLineEdit* replace_;
    QCheckBox* matchCase_;
    QLabel* status_;
    QPushButton* findNext_;
    QPushButton* replaceOne_;
    QPushButton* replaceAll_;
    QPushButton* close_;
    bool findOnly_ = true;
};

}  // namespace vintrel
