#pragma once
// The group dialogs' edge between Qt's Unicode and the core's Windows-1252 bytes, and the
// hooks their tests replace (questions and the Truncate/Edit choice).

#include "platform/Cp1252.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace vintrel {

inline QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// A description as a multi-line box shows it: CR LF becomes a plain line break.
inline QString DescriptionText(const std::string& bytes) {
    return FromCp1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// OK (true) or Cancel for a question; caption and text in Unicode.
using ConfirmFunction =
    std::function<bool(QWidget* parent, const QString& caption, const QString& text)>;
// Truncate (true) or Edit (false) for a text that is too long.
using TruncateFunction = std::function<bool(QWidget* parent, const QString& message)>;

// A question box with OK and Cancel and a question icon.
bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text);

// What to do with a group another program changed since the dialog read it.
enum class ChangedGroupAnswer { Reload, Overwrite, Cancel };
// What OK would do to it: write the user's version, or delete the file of a removed group.
enum class ChangedGroupUse { Write, Remove };
using ChangedGroupFunction = std::function<ChangedGroupAnswer(
    QWidget* parent, const QString& groupName, ChangedGroupUse use)>;
// "NAME was changed by another program" with Reload, Overwrite (Remove for a removed group)
// and Cancel (the default), and what each does to the group.
ChangedGroupAnswer AskChangedGroup(QWidget* parent, const QString& groupName, ChangedGroupUse use);

}  // namespace vintrel
