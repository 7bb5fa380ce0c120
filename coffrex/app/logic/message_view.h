#pragma once
// What every page's view offers its controller: a message box and a yes/no question.
#include <QString>

namespace coffrex {

class MessageView {
  public:
    virtual ~MessageView() = default;
    virtual void ShowMessage(const QString& text) = 0;
    virtual bool Ask(const QString& question) = 0;  // true on yes
};

}  // namespace coffrex
