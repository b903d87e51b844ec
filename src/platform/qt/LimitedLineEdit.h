#pragma once
// An edit box that lets the user type no more than its limit of Windows-1252 characters,
// nor a character those files cannot hold. Text set by the program is shown as it is, even
// when longer: the page's check reports it when the fields are taken, and the text is not
// lost on the way.

#include <QLineEdit>

namespace vintrel {

class LimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitedLineEdit(int limit, QWidget* parent = nullptr);
    int Limit() const { return limit_; }

private:
    void OnEdited(const QString& text);

    int limit_;
    QString accepted_;  // the text before the user's last edit
};

}  // namespace vintrel
