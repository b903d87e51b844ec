/*
 * One ShellHooks per process, made on the first Hooks() call and shared by every caller after.
 */
#include "shell/qt/ShellHooks.h"

namespace vintrel {

ShellHooks& Hooks() {
    static ShellHooks hooks;
    return hooks;
}

}  // namespace vintrel
