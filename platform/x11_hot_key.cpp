/*
 * Grabs Mod1 plus one letter or digit on the root window over a private XCB connection and emits
 * pressed when that key goes down. Grab finds the key code and grabs each lock variant, giving up
 * on any refusal. A QSocketNotifier on the connection's socket then drives readEvents, and the
 * destructor ungrabs the key and disconnects.
 */
#include "platform/x11_hot_key.h"

#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <cstdlib>

namespace {

// With Caps Lock or Num Lock on, the server reports the key with those modifiers too: grab
// every combination so the hot key works either way.
constexpr uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                      XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// The key code that produces `keysym` (letters and digits share their keysym with Latin-1).
uint8_t KeycodeFor(xcb_connection_t* c, uint32_t lower, uint32_t upper) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!reply) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(reply);
    uint8_t found = 0;
    // Keysyms come perCode to a key code, starting at min_keycode, so index i belongs to
    // min_keycode + i / perCode: with min 8, perCode 4 and a match at i 153, the key code is 46.
    // The first match wins.
    for (int i = 0; i < total && found == 0; ++i) {
        if (syms[i] == lower || syms[i] == upper) {
            found = static_cast<uint8_t>(setup->min_keycode + i / perCode);
        }
    }
    std::free(reply);
    return found;
}

}  // namespace

std::unique_ptr<X11HotKey> X11HotKey::Grab(QChar key, Result* result) {
    *result = Result::Unavailable;
    // Lower-case input is upper-cased first; only A-Z and 0-9 pass this check.
    const char16_t ch = key.toUpper().unicode();
    const bool letter = ch >= u'A' && ch <= u'Z';
    if (!letter && !(ch >= u'0' && ch <= u'9')) return nullptr;

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    const uint32_t root = screens.data->root;
    // For a letter, lower is the upper-case code plus 0x20 ('G' 0x47 gives 'g' 0x67); a digit
    // passes the same keysym twice.
    const uint8_t keycode = KeycodeFor(c, letter ? ch + 0x20 : ch, ch);
    if (keycode == 0) {
        xcb_disconnect(c);
        return nullptr;
    }

    bool taken = false;
    for (uint16_t variant : kLockVariants) {
        xcb_void_cookie_t cookie =
            xcb_grab_key_checked(c, 1, root, XCB_MOD_MASK_1 | variant, keycode, XCB_GRAB_MODE_ASYNC,
                                 XCB_GRAB_MODE_ASYNC);
        // xcb_request_check waits for the server's answer to each grab, so a refusal shows up here
        // rather than as a later event.
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            taken = true;  // BadAccess: another client grabbed it first
            std::free(error);
        }
    }
    if (taken) {
        // MOD_MASK_ANY also releases the variants this connection did get before one was refused.
        xcb_ungrab_key(c, keycode, root, XCB_MOD_MASK_ANY);
        xcb_disconnect(c);
        *result = Result::Taken;
        return nullptr;
    }
    xcb_flush(c);
    *result = Result::Grabbed;
    return std::unique_ptr<X11HotKey>(new X11HotKey(c, root, keycode));
}

X11HotKey::X11HotKey(xcb_connection_t* connection, uint32_t root, uint8_t keycode)
    : connection_(connection), root_(root), keycode_(keycode) {
    // Woken only when the server writes to us: no polling while the hall is idle.
    notifier_ =
        new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11HotKey::readEvents);
}

X11HotKey::~X11HotKey() {
    delete notifier_;
    if (!xcb_connection_has_error(connection_)) {
        for (uint16_t variant : kLockVariants) {
            xcb_ungrab_key(connection_, keycode_, root_, XCB_MOD_MASK_1 | variant);
        }
        xcb_flush(connection_);
    }
    xcb_disconnect(connection_);
}

void X11HotKey::readEvents() {
    bool fire = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS) {
            auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            // Key auto-repeat sends a release and a press with the same time stamp, so a press
            // that matches the last release is ignored as a repeat.
            if (press->detail == keycode_ && press->time != lastReleaseTime_) fire = true;
        } else if (type == XCB_KEY_RELEASE) {
            lastReleaseTime_ = reinterpret_cast<xcb_key_release_event_t*>(event)->time;
        }
        std::free(event);
    }
    // Disabling the notifier keeps it from firing again and again on a socket that will never
    // yield events.
    if (xcb_connection_has_error(connection_)) notifier_->setEnabled(false);  // display gone
    // pressed is emitted once per batch, however many presses the batch held.
    if (fire) emit pressed();
}
