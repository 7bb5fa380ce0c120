#include "hall/frame/ui/x11_window_finder.h"

#include <QGuiApplication>

namespace hall::frame {

X11Windows* X11WindowFinder::windows() {
    // Only when the hall itself runs on X11: offscreen or on Wayland a DISPLAY variable may
    // still name a server that is not the user's screen.
    if (!tried_ && QGuiApplication::platformName() == QLatin1String("xcb")) {
        windows_ = X11Windows::Open();
    }
    tried_ = true;
    return windows_.get();
}

WindowFinder::WindowId X11WindowFinder::findWindow(const TitleMatch& matches) {
    X11Windows* w = windows();
    return w ? w->findFirst(matches) : 0;
}

void X11WindowFinder::hide(WindowId window) {
    if (X11Windows* w = windows()) w->hide(static_cast<uint32_t>(window));
}

void X11WindowFinder::show(WindowId window) {
    if (X11Windows* w = windows()) w->show(static_cast<uint32_t>(window));
}

}  // namespace hall::frame
