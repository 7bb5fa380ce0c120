#pragma once
// The program's arguments: "--fields-on-stdin" (the hall's way: the start fields come as one
// line on standard input, so the password is on no command line) or the start fields as the
// one argument; "--web-base URL" names the centre's web server.
#include <QString>
#include <QStringList>

namespace coffrex {

inline constexpr char kDefaultWebBase[] = "http://127.0.0.1:8080";

struct Invocation {
    bool valid = false;
    bool fieldsOnStdin = false;
    QString fields;   // when not on stdin
    QString webBase;  // no trailing "/"
};

// `arguments` without the program name.
Invocation ParseInvocation(const QStringList& arguments);

}  // namespace coffrex
