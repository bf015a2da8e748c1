#include "start/comparison/start_comparison.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QRect>
#include <QThread>
#include <optional>
#include <stdexcept>

#include "support/desktop.h"

namespace bench {
namespace {

/// Hears from the X server the moment a window appears, and then reads the display until the window is painted;
/// asking for a window again and again would be too coarse.
class WindowWatch {
public:
    explicit WindowWatch(const QString& display)
        : server_{xcb_connect(qPrintable(display), nullptr)},
          root_{xcb_setup_roots_iterator(xcb_get_setup(server_)).data->root} {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        free(
            xcb_request_check(server_, xcb_change_window_attributes_checked(server_, root_, XCB_CW_EVENT_MASK, &mask)));
        const auto* screen = xcb_setup_roots_iterator(xcb_get_setup(server_)).data;
        empty_ = picture({0, 0, static_cast<int>(screen->width_in_pixels), static_cast<int>(screen->height_in_pixels)});
    }
    ~WindowWatch() { xcb_disconnect(server_); }

    void wait_for_painted_window() {
        const QRect area = wait_for_window();
        // Until the program paints it, a new window shows what lay beneath: the empty display.
        const QDeadlineTimer patience{60'000};
        while (changed_share(area) < 0.5) {
            if (patience.hasExpired()) throw std::runtime_error{"the window was never painted"};
        }
    }

private:
    QRect wait_for_window() {
        pollfd socket{xcb_get_file_descriptor(server_), POLLIN};
        do {
            while (xcb_generic_event_t* event = xcb_poll_for_event(server_)) {
                std::optional<QRect> area;
                if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
                    area = area_of(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
                free(event);
                if (area) return *area;
            }
        } while (poll(&socket, 1, 60'000) > 0 && !xcb_connection_has_error(server_));
        throw std::runtime_error{"no window appeared"};
    }

    QRect area_of(xcb_window_t window) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(server_, xcb_get_geometry(server_, window), nullptr);
        if (!geometry) throw std::runtime_error{"the window went away"};
        const QRect area{geometry->x, geometry->y, geometry->width, geometry->height};
        free(geometry);
        return area & empty_.rect();
    }

    QImage picture(const QRect& area) {
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(server_,
                                xcb_get_image(server_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(area.x()),
                                              static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                                              static_cast<uint16_t>(area.height()), ~0u),
                                nullptr);
        if (!image) throw std::runtime_error{"the display cannot be read"};
        const QImage copy = QImage{xcb_get_image_data(image), area.width(), area.height(), QImage::Format_RGB32}.copy();
        free(image);
        return copy;
    }

    /// Of every eighth row of the area, the share of pixels that differ from the empty display.
    double changed_share(const QRect& area) {
        const QImage now = picture(area);
        qsizetype changed = 0;
        qsizetype read = 0;
        for (int y = 0; y < area.height(); y += 8) {
            const auto* line = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            const auto* before = reinterpret_cast<const QRgb*>(empty_.constScanLine(area.y() + y)) + area.x();
            for (int x = 0; x < area.width(); ++x) changed += line[x] != before[x] ? 1 : 0;
            read += area.width();
        }
        return read ? static_cast<double>(changed) / read : 1;
    }

    xcb_connection_t* server_;
    xcb_window_t root_;
    QImage empty_;
};

/// A program killed while the database engine holds one of its locks would leave it locked for every other program of
/// the account: it is killed once it has loaded.
void wait_until_loaded(qint64 program) {
    const QDeadlineTimer patience{60'000};
    for (int idle = 0; idle < 3 && !patience.hasExpired();) {
        idle = test::waits_for_events(program) ? idle + 1 : 0;
        QThread::msleep(20);
    }
}

}  // namespace

void compare_start(Comparison& comparison, const QString& program, const QStringList& databases,
                   const std::function<void()>& before_start) {
    test::Desktop desktop;
    std::optional<WindowWatch> watch;
    QProcess* running = nullptr;
    const auto stop = [&] {
        if (running) {
            wait_until_loaded(running->processId());
            running->kill();
            running->waitForFinished();
        }
        watch.emplace(desktop.display());
    };
    const auto start = [&](const QString& executable, const QStringList& arguments) {
        running = &desktop.start(executable, arguments);
        watch->wait_for_painted_window();
    };

    stop();
    start(program, {});
    comparison.run({.measured = [&] { start(program, {}); },
                    .floor = [&] { start(EMPTY_WINDOW, databases); },
                    .before_measured =
                        [&] {
                            stop();
                            if (before_start) before_start();
                        },
                    .before_floor = stop});
}

}  // namespace bench
