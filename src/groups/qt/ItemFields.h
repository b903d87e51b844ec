#pragma once
// OK of the item dialogs: every field goes through the check its table column makes
// (groups/GroupEntryChecks.h), in order, and the first that fails is answered as the table
// answers it. An over-long text gets the Truncate/Edit question (Truncate cuts it in its box);
// any other failure a message. The box gets the focus and the dialog stays open.

#include "groups/GroupKind.h"
#include "groups/qt/GroupText.h"

#include <QString>

#include <functional>
#include <span>
#include <string>

class QWidget;

namespace vintrel {

struct ItemField {
    int column;  // of the group's table: 1 name, 2 matrix or preservative, 3 containers
    QString text;
    std::string* bytes;  // receives the checked text (Windows-1252)
    QWidget* box;
    std::function<void(const QString&)> setText;
};

// True when every field may be used; truncate may be empty (InputErrorDialog asks).
bool TakeItemFields(GroupKind kind, std::span<const ItemField> fields,
                    const TruncateFunction& truncate, QWidget* parent);

}  // namespace vintrel
