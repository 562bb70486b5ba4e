// A control library whose registration fails: VBINITCC returns 0 without registering a class.
#include <cstdint>

#include "customcontrol/custom_control.h"

extern "C" {
__attribute__((visibility("default"))) std::int16_t WEP(std::int16_t) { return 1; }
__attribute__((visibility("default"))) std::int32_t VBINITCC(std::uint16_t, std::uint16_t, const CcHostServices*) {
    return 0;
}
__attribute__((visibility("default"))) void VBTERMCC(void) {}
}
