#include "labels/Code39.h"

namespace vintrel {

int DrawCode39(Canvas&, const std::string&, int, int, int, int) {
    return 0;  // bars come with the Code 39 encoder
}

}  // namespace vintrel
