#include "platform/ui/other_windows.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ui {
namespace {

constexpr uint32_t longest_property = 1024;

template <typename Reply>
auto owned(Reply* reply) {
    return std::unique_ptr<Reply, decltype(&std::free)>{reply, std::free};
}

class Display {
public:
    explicit Display(xcb_connection_t* connection) : x_{connection} {}

    /// A window manager lists them; without one they are the children of the root.
    std::vector<xcb_window_t> top_windows() const {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        const QByteArray managed = answer(ask(root, client_list_));
        if (!managed.isEmpty()) {
            std::vector<xcb_window_t> windows(managed.size() / sizeof(xcb_window_t));
            std::memcpy(windows.data(), managed.data(), windows.size() * sizeof(xcb_window_t));
            return windows;
        }
        const auto tree = owned(xcb_query_tree_reply(x_, xcb_query_tree(x_, root), nullptr));
        if (!tree) return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        return {children, children + xcb_query_tree_children_length(tree.get())};
    }

    /// All titles are asked for before the first answer is awaited, so any number of windows costs one round trip.
    void close_titled(const QByteArray& title) const {
        const std::vector<xcb_window_t> windows = top_windows();
        std::vector<xcb_get_property_cookie_t> titles;
        for (const xcb_window_t window : windows) titles.push_back(ask(window, name_));
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (answer(titles[i]) == title) ask_to_close(windows[i]);
        }
    }

private:
    xcb_atom_t atom(const char* name) const {
        const auto reply =
            owned(xcb_intern_atom_reply(x_, xcb_intern_atom(x_, false, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_get_property_cookie_t ask(xcb_window_t window, xcb_atom_t property) const {
        return xcb_get_property(x_, false, window, property, XCB_ATOM_ANY, 0, longest_property);
    }

    /// Empty for a window that has gone meanwhile.
    QByteArray answer(xcb_get_property_cookie_t question) const {
        xcb_generic_error_t* error = nullptr;
        const auto reply = owned(xcb_get_property_reply(x_, question, &error));
        std::free(error);
        if (!reply) return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                xcb_get_property_value_length(reply.get())};
    }

    void ask_to_close(xcb_window_t window) const {
        const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                                 .format = 32,
                                                 .window = window,
                                                 .type = protocols_,
                                                 .data = {.data32 = {delete_window_, XCB_CURRENT_TIME}}};
        xcb_send_event(x_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(x_);
    }

    xcb_connection_t* x_;
    xcb_atom_t client_list_ = atom("_NET_CLIENT_LIST");
    xcb_atom_t name_ = atom("_NET_WM_NAME");
    xcb_atom_t protocols_ = atom("WM_PROTOCOLS");
    xcb_atom_t delete_window_ = atom("WM_DELETE_WINDOW");
};

}  // namespace

void close_other_window(const QString& title) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    static const Display display{x11->connection()};
    display.close_titled(title.toUtf8());
}

void catch_up_with_display() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    // A question that the display answers only after all that came before it.
    xcb_connection_t* x = x11->connection();
    owned(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

}  // namespace ui
