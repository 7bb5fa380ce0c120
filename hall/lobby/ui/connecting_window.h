#pragma once
// The small window shown over the lobby while a room is being entered.
#include <QFrame>

namespace hall::lobby {

class ConnectingWindow : public QFrame {
    Q_OBJECT
  public:
    explicit ConnectingWindow(QWidget* parent);
    // Shows it centred over its parent, or hides it.
    void setShown(bool shown);
};

}  // namespace hall::lobby
