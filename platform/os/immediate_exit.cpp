/*
 * Flushes stdout and stderr by hand, because _exit skips stdio's own flushing.
 */
#include "platform/os/immediate_exit.h"

#include <unistd.h>
#include <cstdio>

namespace platform {

void ImmediateExit::endNow(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

}  // namespace platform
