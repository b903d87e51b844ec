#pragma once

#include <QIcon>

namespace vintrel {

// The program's icon (":/icons/vintrel.svg": a label with a bar code). The resource lives in
// a static library, where nothing would pull it into the program without this call.
QIcon AppIcon();

}  // namespace vintrel
