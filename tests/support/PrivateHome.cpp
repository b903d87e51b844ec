// Linked into a test program that prints, this gives the program (and every program it
// starts) a home of its own before main runs: libcups reads the default destination and the
// queues' options from ~/.cups/lpoptions before the server's, so a user who once chose a
// default printer would send the tests' jobs to the wrong queue or fail them. libcups reads
// HOME once per thread, so it has to be set before anything asks CUPS.

#include "support/TempDir.h"

#include <cstdlib>

namespace vintrel::test {
namespace {

struct PrivateHome {
    PrivateHome() {
        if (!dir.Path().empty()) {
            ::setenv("HOME", dir.Path().c_str(), 1);
        }
    }
    TempDir dir;
};

const PrivateHome kHome;

}  // namespace
}  // namespace vintrel::test
