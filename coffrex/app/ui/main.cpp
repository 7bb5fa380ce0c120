// The service centre: started by the hall for its logged-in user.
#include <QApplication>
#include <QTextStream>
#include <cstdio>

#include "coffrex/app/logic/command_line.h"
#include "coffrex/app/ui/coffrex_runner.h"
#include "platform/version_marker_embed.h"

int main(int argc, char** argv) {
    // The embedded web views share one GL context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("coffrex"));
    const coffrex::Invocation invocation = coffrex::ParseInvocation(app.arguments().mid(1));
    if (!invocation.valid) {
        std::fputs("usage: coffrex --fields-on-stdin | coffrex <start fields>\n", stderr);
        return 2;
    }
    QString fields = invocation.fields;
    if (invocation.fieldsOnStdin) {
        // One line: the hall writes it and closes the pipe.
        QTextStream in(stdin);
        in.setEncoding(QStringConverter::Utf8);
        fields = in.readLine();
    }
    return coffrex::RunServiceCentre(fields, invocation.webBase);
}
