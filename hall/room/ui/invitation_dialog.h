#pragma once
// The invitation dialog ("邀请"): shows the latest invitation and closes itself after ten ticks
// of 700 ms, or on "确 定".
#include <QDialog>

class QLabel;
class QTimer;

namespace hall::room {

class InvitationDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kTickMs = 700;
    static constexpr int kTicks = 10;

    explicit InvitationDialog(const QString& text, QWidget* parent = nullptr);
    // A new invitation replaces the text; the count of ticks goes on.
    void setText(const QString& text);
    QString text() const;
    int ticksLeft() const { return ticksLeft_; }

  public slots:
    // One tick of the timer (tests call it).
    void tick();

  private:
    QLabel* label_;
    QTimer* timer_;
    int ticksLeft_ = kTicks;
};

}  // namespace hall::room
