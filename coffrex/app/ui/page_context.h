#pragma once
// What every page of the main dialog is built with.
#include <QString>

namespace coffrex {

class Account;
class ServiceLink;

struct PageContext {
    Account& account;
    ServiceLink& link;
    QString webBase;  // the centre's web server, no trailing "/"
};

}  // namespace coffrex
