#pragma once
// The room toolbar: a strip 25 pixels high over the tables with the room's buttons. It only
// reports the clicks; the room pane acts on them.
#include <QWidget>

class QPushButton;

namespace hall::room {

class RoomToolbar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 25;
    explicit RoomToolbar(QWidget* parent = nullptr);
    // The button of that text ("设置", "规则", ...), or null.
    QPushButton* button(const QString& text) const;

  signals:
    void settingsClicked();
    void rulesClicked();
    void suggestClicked();
    void exchangeClicked();
    void findUserClicked();
    void findSeatClicked();
    void loudspeakerClicked();
    void blessingClicked();
};

}  // namespace hall::room
