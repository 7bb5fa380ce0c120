#pragma once
// The boss key's window finder on the X11 display; finds nothing where there is no display.
#include <memory>

#include "hall/frame/logic/boss_key.h"
#include "platform/x11_windows.h"

namespace hall::frame {

class X11WindowFinder : public WindowFinder {
  public:
    WindowId findWindow(const TitleMatch& matches) override;
    void hide(WindowId window) override;
    void show(WindowId window) override;

  private:
    X11Windows* windows();

    std::unique_ptr<X11Windows> windows_;  // opened at the first use
    bool tried_ = false;
};

}  // namespace hall::frame
