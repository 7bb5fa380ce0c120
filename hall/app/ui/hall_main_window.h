#pragma once
// The hall's main window after login. Until the lobby is built it shows who is logged in.
#include <QMainWindow>

class QLabel;

namespace hall::app {

class HallMainWindow : public QMainWindow {
    Q_OBJECT
  public:
    HallMainWindow(const QString& userNumberText, const QString& accountName,
                   const QString& nickname, int faceNumber, QWidget* parent = nullptr);

    QString userText() const;
    int faceNumber() const { return faceNumber_; }

  private:
    QLabel* user_ = nullptr;
    int faceNumber_ = 1;
};

}  // namespace hall::app
