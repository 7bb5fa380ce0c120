#pragma once
// Other programs' top-level windows on the X11 display, found by their exact title and hidden
// or shown again (the boss key hides a running game this way).
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

class X11Windows {
  public:
    // nullptr when there is no X display.
    static std::unique_ptr<X11Windows> Open();
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    // The first client window whose title (its EWMH name, else its ICCCM name) `matches`;
    // 0 for none. Uses the window manager's client list, or the root's children without one.
    uint32_t findFirst(const std::function<bool(const QString& title)>& matches);
    void hide(uint32_t window);
    void show(uint32_t window);

  private:
    X11Windows(xcb_connection_t* connection, uint32_t root);
    QString titleOf(uint32_t window);

    xcb_connection_t* connection_;  // owned
    uint32_t root_;
    uint32_t netClientList_ = 0, netWmName_ = 0, utf8String_ = 0;
};
