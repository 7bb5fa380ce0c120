#pragma once
// The notice dialog's count-down: the OK button reads "确定(N)" with the seconds left, and at
// 0 the dialog closes as if OK were pressed. The dialog calls tick() once a second.
#include <QString>

class NoticeCountdown {
  public:
    static constexpr int kNone = -99999;

    // seconds == kNone, or any value below 1, runs no count-down.
    explicit NoticeCountdown(int seconds = kNone);

    bool running() const { return remaining_ > 0; }
    int remaining() const { return remaining_; }
    // "确定(N)" while running, else "确定".
    QString okText() const;
    // One second passed. True exactly once: when the count reaches 0 and the dialog should
    // close with OK. Does nothing when no count-down runs.
    bool tick();

  private:
    int remaining_;
};
