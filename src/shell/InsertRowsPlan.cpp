#include "shell/InsertRowsPlan.h"

namespace vintrel {

InsertRowsPlan InsertRowsPlan::For(bool hasSelection, int top, int bottom, int rowTotal) {
    InsertRowsPlan plan;
    if (hasSelection) {
        plan.at = top;
        plan.count = bottom - top + 1;
    } else {
        plan.at = rowTotal + 1;
        plan.count = 1;
    }
    // A selection that starts on the title row inserts before the first row.
    if (plan.at == 0) {
        plan.at = 1;
    }
    return plan;
}

}  // namespace vintrel
