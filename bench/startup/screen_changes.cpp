// Watches a rectangle of the screen from outside the program and reports when it changes, against
// the wall clock's whole seconds: for a clock with seconds, how long after each second its label
// shows the new text, and how many seconds it showed at all.
//
// Usage: bench_screen_changes X Y WIDTH HEIGHT SECONDS
// Prints one line per change and then: changes=N latest_ms=L (the latest change after its second,
// in milliseconds).
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

double realSeconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT SECONDS\n", argv[0]);
        return 2;
    }
    const auto x = static_cast<std::int16_t>(std::atoi(argv[1]));
    const auto y = static_cast<std::int16_t>(std::atoi(argv[2]));
    const auto w = static_cast<std::uint16_t>(std::atoi(argv[3]));
    const auto h = static_cast<std::uint16_t>(std::atoi(argv[4]));
    const double seconds = std::atof(argv[5]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    std::vector<std::uint8_t> last;
    int changes = 0;
    double latest = 0;
    const double end = realSeconds() + seconds;
    while (realSeconds() < end) {
        // Asked twice a millisecond or so: the change lies between the last two answers.
        const double asked = realSeconds();
        xcb_get_image_reply_t* r =
            xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, w, h, ~0u), nullptr);
        if (!r) return 1;
        const std::uint8_t* data = xcb_get_image_data(r);
        const std::vector<std::uint8_t> now(data, data + xcb_get_image_data_length(r));
        std::free(r);
        if (!last.empty() && now != last) {
            const double after = asked - static_cast<double>(static_cast<long>(asked));
            std::printf("change at %.3f, %.1f ms after its second\n", asked, after * 1000);
            ++changes;
            if (after < 0.5 && after > latest) latest = after;
        }
        last = now;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("changes=%d latest_ms=%.1f\n", changes, latest * 1000);
    xcb_disconnect(c);
}
