#include "start/comparison/start_comparison.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <stdexcept>

#include "support/desktop.h"

namespace bench {
namespace {

/// Hears from the X server the moment a window appears; asking for it again and again would be too coarse.
class WindowWatch {
public:
    explicit WindowWatch(const QString& display) : server_{xcb_connect(qPrintable(display), nullptr)} {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        free(xcb_request_check(server_, xcb_change_window_attributes_checked(server_, root, XCB_CW_EVENT_MASK, &mask)));
    }
    ~WindowWatch() { xcb_disconnect(server_); }

    void wait_for_window() {
        pollfd socket{xcb_get_file_descriptor(server_), POLLIN};
        do {
            while (xcb_generic_event_t* event = xcb_poll_for_event(server_)) {
                const bool appeared = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                free(event);
                if (appeared) return;
            }
        } while (poll(&socket, 1, 60'000) > 0 && !xcb_connection_has_error(server_));
        throw std::runtime_error{"no window appeared"};
    }

private:
    xcb_connection_t* server_;
};

}  // namespace

void compare_start(Comparison& comparison, const QString& program, const QStringList& databases) {
    test::Desktop desktop;
    std::optional<WindowWatch> watch;
    QProcess* running = nullptr;
    const auto stop = [&] {
        if (running) {
            running->kill();
            running->waitForFinished();
        }
        watch.emplace(desktop.display());
    };
    const auto start = [&](const QString& executable, const QStringList& arguments) {
        running = &desktop.start(executable, arguments);
        watch->wait_for_window();
    };

    stop();
    start(program, {});
    comparison.run({.measured = [&] { start(program, {}); },
                    .floor = [&] { start(EMPTY_WINDOW, databases); },
                    .before_measured = stop,
                    .before_floor = stop});
}

}  // namespace bench
