/*
 * Runs each item field through CheckItemField in order and stops at the first refusal. A refusal
 * with a positive limit asks Truncate or Edit, through the supplied function or else
 * InputErrorDialog; any other refusal gets a warning message. The failing field gets focus and
 * false is returned. True comes back only when every check passes, with each bytes target filled.
 */
#include "groups/qt/ItemFields.h"

#include "grid/qt/InputErrorDialog.h"
#include "groups/GroupEntryChecks.h"
#include "platform/Reporter.h"

#include <QWidget>

namespace vintrel {

bool TakeItemFields(GroupKind kind, std::span<const ItemField> fields,
                    const TruncateFunction& truncate, QWidget* parent) {
    for (const ItemField& field : fields) {
        const ItemFieldCheck check =
            CheckItemField(kind, field.column, field.text.toStdString(), *field.bytes);
        if (check.message.empty()) {
            continue;
        }
        // A positive limit marks an over-long text. For example, with a limit of 5, Truncate turns
        // "Sediment" into "Sedim".
        if (check.limit > 0) {
            const QString message = FromCp1252(check.message);
            const bool cut = truncate ? truncate(parent, message)
                                      : InputErrorDialog::AskTruncate(message, parent);
            if (cut) {
                // The text converted, so each character is one Windows-1252 byte.
                field.setText(field.text.left(check.limit));
            }
        } else {
            Report(kAppCaption, check.message, MessageIcon::Warning);
        }
        if (field.box) {
            field.box->setFocus();
        }
        // Even after Truncate this returns false, so the cut text is checked again on the next OK.
        return false;
    }
    return true;
}

}  // namespace vintrel
