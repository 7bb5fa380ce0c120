// The stand-in centre: login server and web/download server for running the hall locally.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "centre/centre_app.h"
#include "centre/core/log.h"

int main(int argc, char** argv) {
    // Everything the centre creates (data folder, database and its journals) is owner only.
    umask(077);
    centre::CentreConfig config;
    std::vector<std::string> args(argv + 1, argv + argc);
    centre::ParseResult parsed = centre::ParseCommandLine(args, config);
    if (parsed.helpShown) {
        std::fputs(centre::UsageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "centre: %s\n%s", parsed.error.c_str(), centre::UsageText().c_str());
        return 2;
    }
    centre::SetLogVerbosity(config.verbosity);
    try {
        centre::CentreApp app(config);
        app.start();
        app.stopOnSignals();
        std::printf("centre ready login=%d web=%d\n", app.loginPort(), app.webPort());
        std::fflush(stdout);
        app.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "centre: %s\n", e.what());
        return 1;
    }
    return 0;
}
