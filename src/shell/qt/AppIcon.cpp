#include "shell/qt/AppIcon.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace vintrel {

QIcon AppIcon() {
    static const bool initialised = (InitIconResources(), true);
    (void)initialised;
    return QIcon(QStringLiteral(":/icons/vintrel.svg"));
}

}  // namespace vintrel
