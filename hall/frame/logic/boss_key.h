#pragma once
// The boss key: one press hides the hall and the running game's window, the next shows both.
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

#include "formats/gamelist_format.h"

namespace hall::frame {

// Without a saved boss-key text the hall takes Alt+Z: one hand reaches it, and common desktops
// and editors leave it free.
inline constexpr char16_t kDefaultBossKeyLetter = u'Z';
inline const QString kHotKeyTakenText = QStringLiteral("该热键已存在，请尝试其它键");

// The key the saved text selects (its first character, upper-cased); 0 for an empty text.
QChar BossKeyLetter(const QString& savedText);

// True for the window of this user's game: "<game's title text> - <name> (<user number>)".
// The name in the middle is not compared: the game program knows only the nickname it was
// started with, the hall its account name. A game without a title text has no window.
bool IsGameWindowTitle(const QString& title, const QString& gameText, int32_t userNumber);

// Top-level windows of other programs, found by their title.
class WindowFinder {
  public:
    using WindowId = uint64_t;  // 0: none
    using TitleMatch = std::function<bool(const QString& title)>;
    virtual ~WindowFinder() = default;
    // The first window whose title matches; 0 for none.
    virtual WindowId findWindow(const TitleMatch& matches) = 0;
    virtual void hide(WindowId window) = 0;
    virtual void show(WindowId window) = 0;
};

// The hall's own main window as the boss key sees it.
class HallWindowControl {
  public:
    virtual ~HallWindowControl() = default;
    virtual bool hallVisible() const = 0;
    virtual void hideHall() = 0;
    virtual void showHall() = 0;
};

class BossKey {
  public:
    // `games` is asked at each press (the list may be loaded later).
    BossKey(HallWindowControl& hall, WindowFinder& windows,
            std::function<const gamelist::GameList&()> games, int32_t userNumber);

    void press();
    WindowFinder::WindowId hiddenGameWindow() const { return hiddenGame_; }

  private:
    HallWindowControl& hall_;
    WindowFinder& windows_;
    std::function<const gamelist::GameList&()> games_;
    int32_t userNumber_;
    // The game window the last hiding press hid; the showing press brings back this one, not
    // whichever game window happens to exist by then.
    WindowFinder::WindowId hiddenGame_ = 0;
};

}  // namespace hall::frame
