#include "window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "hall/shell/ui/notice_dialog.h"

QWidget* FindWindow(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == objectName) return w;
    return nullptr;
}

UiDriver::UiDriver() {
    connect(&timer_, &QTimer::timeout, this, &UiDriver::poll);
    timer_.start(20);
}

UiDriver::~UiDriver() = default;

NoticeHooks UiDriver::noticeHooks() {
    NoticeHooks hooks;
    hooks.responder = [this](const NoticeOptions& o) {
        notices << o.text;
        return int(QDialog::Accepted);
    };
    hooks.linkOpener = [this](const QString& link) {
        links << link;
        return true;
    };
    return hooks;
}

void UiDriver::then(const QString& objectName, std::function<void(QWidget*)> act) {
    steps_.push_back({objectName, std::move(act)});
}

void UiDriver::poll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        boxes << box->text();
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        box->done(yes ? QMessageBox::Yes : ok ? QMessageBox::Ok : QMessageBox::Cancel);
        return;
    }
    if (steps_.empty()) return;
    QWidget* w = FindWindow(steps_.front().objectName);
    // A dialog is driven only while it is the top modal window (not under a nested one) and
    // no exchange is waited for (the busy cursor).
    if (!w || (w->isModal() && QApplication::activeModalWidget() != w)) return;
    if (QApplication::overrideCursor()) return;
    auto act = std::move(steps_.front().act);
    steps_.pop_front();
    // Posted, so that an action that opens a modal window does not stop this poll.
    QMetaObject::invokeMethod(
        this, [act, w] { act(w); }, Qt::QueuedConnection);
}
