// A shared library that is no control library: it lacks the entry points of one.
extern "C" __attribute__((visibility("default"))) int fusen_not_a_control() { return 1; }
