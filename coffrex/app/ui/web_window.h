#pragma once
// A modal window around one of the centre's web pages ("用户划帐明细", "游戏中心充值方式列表",
// "游戏信息清零价格说明"), optionally with a "退出" button.
#include <QDialog>
#include <QString>

class QWebEngineView;

namespace coffrex {

class WebWindow : public QDialog {
    Q_OBJECT
  public:
    WebWindow(const QString& title, const QString& url, bool withQuitButton, QWidget* parent);
    QWebEngineView* view() const { return view_; }

  private:
    QWebEngineView* view_;
};

}  // namespace coffrex
