#pragma once
// One remembered login of client.cfg.
#include <QString>

struct SavedLogin {
    QString accountName;  // the record's key, as typed (at most 49 GBK bytes are kept)
    QString password;     // empty unless remembered (at most 47 GBK bytes are kept)
    bool rememberPassword = false;
    bool lockMachine = false;
};
