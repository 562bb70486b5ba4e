// Without the X Present extension at build time, the program shows every picture itself.
#include "platform/timed_present.h"

namespace platform {

std::unique_ptr<TimedPresent> TimedPresent::create(QWidget&, std::int64_t) { return nullptr; }

}  // namespace platform
