#pragma once
// Drives modal windows from a test: runs scripted steps as their windows appear, answers
// message boxes and notices, and records what they said.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

#include "hall/shell/ui/notice_dialog.h"

class QWidget;

class UiDriver : public QObject {
  public:
    UiDriver();
    ~UiDriver() override;

    // Runs `act` once a visible top-level widget named `objectName` exists, no message box is
    // open and no exchange is waited for; steps run in the order added, each once.
    void then(const QString& objectName, std::function<void(QWidget*)> act);
    bool done() const { return steps_.empty(); }
    // Answers notices with OK and records them and the links they would open.
    NoticeHooks noticeHooks();

    QStringList boxes;    // texts of message boxes, answered with OK / Yes
    QStringList notices;  // texts of notices, answered with OK
    QStringList links;    // links the notices would have opened

  private:
    void poll();
    struct Step {
        QString objectName;
        std::function<void(QWidget*)> act;
    };
    std::deque<Step> steps_;
    QTimer timer_;
};

// The visible top-level widget with that object name, or null.
QWidget* FindWindow(const QString& objectName);
