#pragma once
// The small window shown while the hall fetches its version file and Dirconfig.txt, so that
// a slow centre leaves the user with something on screen.
#include <QWidget>

namespace hall::app {

class StartupWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StartupWindow(QWidget* parent = nullptr);
};

}  // namespace hall::app
