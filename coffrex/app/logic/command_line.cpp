/*
 * Parses the arguments into an Invocation: a web base from --web-base, and the start fields either
 * as one positional argument or from standard input.
 */
#include "coffrex/app/logic/command_line.h"

namespace coffrex {

Invocation ParseInvocation(const QStringList& arguments) {
    Invocation out;
    out.webBase = QString::fromLatin1(kDefaultWebBase);
    int fieldSources = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--fields-on-stdin") {
            out.fieldsOnStdin = true;
            ++fieldSources;
        } else if (argument == u"--web-base" && i + 1 < arguments.size()) {
            out.webBase = arguments[++i];
        } else if (argument.startsWith(u"--web-base=")) {
            // sizeof counts the terminating NUL, so subtracting one skips exactly the 11
            // characters of the option.
            out.webBase = argument.mid(int(sizeof("--web-base=")) - 1);
        } else {
            out.fields = argument;
            ++fieldSources;
        }
    }
    while (out.webBase.endsWith(u'/')) out.webBase.chop(1);
    if (out.webBase.isEmpty()) out.webBase = QString::fromLatin1(kDefaultWebBase);
    // The result is valid only with exactly one field source. No source, two positionals, or a
    // positional plus --fields-on-stdin are all invalid.
    out.valid = fieldSources == 1;
    return out;
}

}  // namespace coffrex
