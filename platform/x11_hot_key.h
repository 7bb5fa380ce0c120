#pragma once
// A system-wide hot key on an X11 display: Alt + one letter or digit, grabbed on the root window
// through a connection of our own, so that the key works whichever window has the focus.
#include <QChar>
#include <QObject>
#include <cstdint>
#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

class X11HotKey : public QObject {
    Q_OBJECT
  public:
    enum class Result {
        Grabbed,
        Taken,       // another program holds the same key
        Unavailable  // no X display, or the character is on no key
    };
    // Grabs Alt + `key` (with and without Caps Lock and Num Lock). nullptr unless Grabbed.
    static std::unique_ptr<X11HotKey> Grab(QChar key, Result* result);
    ~X11HotKey() override;  // releases the grab and the connection

  signals:
    void pressed();

  private:
    X11HotKey(xcb_connection_t* connection, uint32_t root, uint8_t keycode);
    void readEvents();

    xcb_connection_t* connection_;  // owned
    uint32_t root_;
    uint8_t keycode_;
    QSocketNotifier* notifier_ = nullptr;
    uint32_t lastReleaseTime_ = 0;  // a press at the same time is the key's auto-repeat
};
