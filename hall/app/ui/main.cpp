// The hall program. "--version" prints the product version and exits; "--web-base URL" points
// the hall at another centre web server.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "hall/app/ui/hall_runner.h"
#include "hall/shell/logic/folders.h"
#include "hall/shell/logic/hall_defaults.h"
#include "hall/shell/ui/hall_icon.h"
#include "platform/version_marker.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            const ProductVersion v = OwnProductVersion();
            std::printf("tesselar %d.%d.%d.%d\n", v.a, v.b, v.c, v.d);
            return 0;
        }
    }
    // The embedded web view shares its OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tesselar"));
    app.setQuitOnLastWindowClosed(true);
    app.setWindowIcon(hall::HallIcon());

    hall::app::HallOptions options;
    options.programFolder = ProgramFolder();
    options.currentFolder = CurrentFolder();
    options.webBase = WebBaseFromArguments(app.arguments());
    options.webView = qEnvironmentVariableIsEmpty("TESSELAR_NO_WEB_VIEW");
    hall::app::HallRunner runner(options);
    if (!runner.start()) return 0;
    const int result = app.exec();
    runner.shutdown();
    return result;
}
