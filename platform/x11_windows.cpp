/*
 * Opens its own XCB connection to the default display, keeps the root window of the screen that
 * DISPLAY names, and interns the three atoms that title lookup and the client list need. findFirst
 * reads the window manager's client list from that root, or falls back to the root's children when
 * the list is empty. It fetches each window's title through titleOf and hands the title to the
 * caller's predicate. hide and show then unmap or map the window that was found, and each flushes
 * the connection so the request goes out before it returns.
 */
#include "platform/x11_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The 0 for only_if_exists makes the server create the atom when it does not exist yet. A failed
// reply gives XCB_ATOM_NONE. The reply is allocated by XCB and must be released with free().
uint32_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The property's bytes (at most 4 KiB of them), empty when missing or of another type.
QByteArray Property(xcb_connection_t* c, uint32_t window, uint32_t property, uint32_t type) {
    // Offset 0 and length 1024 are counted in 32-bit units, which is where the 4 KiB cap comes
    // from; a longer property is cut off, not refused. When the property's type differs from
    // `type`, the server sends no value, and the reply->type check keeps the result empty.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
    if (!reply) return {};
    QByteArray bytes;
    if (reply->type == type) {
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return bytes;
}

}  // namespace

std::unique_ptr<X11Windows> X11Windows::Open() {
    int screenNumber = 0;
    // screenNumber receives the screen part of DISPLAY, for example 1 for ":0.1", and it picks the
    // root below.
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect does not return null on failure; it returns a connection in an error state,
    // which still has to be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps the iterator screenNumber times, so twice for screen 2, and stops early if the setup
    // lists fewer screens.
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    return std::unique_ptr<X11Windows>(new X11Windows(c, screens.data->root));
}

X11Windows::X11Windows(xcb_connection_t* connection, uint32_t root)
    : connection_(connection), root_(root) {
    netClientList_ = Atom(connection_, "_NET_CLIENT_LIST");
    netWmName_ = Atom(connection_, "_NET_WM_NAME");
    utf8String_ = Atom(connection_, "UTF8_STRING");
}

X11Windows::~X11Windows() { xcb_disconnect(connection_); }

// Prefers the UTF-8 _NET_WM_NAME. When it is empty (missing, or of a type other than UTF8_STRING),
// falls back to WM_NAME read as STRING and decoded with the local 8-bit encoding.
QString X11Windows::titleOf(uint32_t window) {
    QByteArray name = Property(connection_, window, netWmName_, utf8String_);
    if (!name.isEmpty()) return QString::fromUtf8(name);
    return QString::fromLocal8Bit(Property(connection_, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
}

uint32_t X11Windows::findFirst(const std::function<bool(const QString& title)>& matches) {
    std::vector<uint32_t> windows;
    const QByteArray list = Property(connection_, root_, netClientList_, XCB_ATOM_WINDOW);
    // The division truncates, so a partial trailing entry is dropped; a 10-byte list gives two
    // ids, each copied as 4 bytes.
    windows.resize(static_cast<size_t>(list.size()) / sizeof(uint32_t));
    if (!windows.empty()) std::memcpy(windows.data(), list.constData(), windows.size() * 4);
    if (windows.empty()) {
        // No window manager: the clients are the root's children.
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            windows.assign(children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
    }
    // Windows are tried in list order, so among windows with equal titles the first one listed
    // wins.
    for (uint32_t window : windows) {
        if (matches(titleOf(window))) return window;
    }
    return 0;
}

void X11Windows::hide(uint32_t window) {
    xcb_unmap_window(connection_, window);
    // The synthetic notice tells a window manager that the window is withdrawn, not iconified.
    xcb_unmap_notify_event_t notice{};
    notice.response_type = XCB_UNMAP_NOTIFY;
    notice.event = root_;
    notice.window = window;
    // Sent to the root with the substructure-redirect and substructure-notify masks, so a window
    // manager that has selected redirection on the root receives the notice.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&notice));
    xcb_flush(connection_);
}

void X11Windows::show(uint32_t window) {
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
}
