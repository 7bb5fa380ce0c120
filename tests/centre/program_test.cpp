// The centre executable: its ready line, a login through it, and a clean stop on a signal.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "tests/centre/centre_test_support.h"

// Passed to posix_spawn so the child runs with the test's own environment.
extern char** environ;

namespace centre {
namespace {

// A spawned centre process and the pipe its stdout writes into; pid stays -1 when the spawn
// failed.
struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of the child's stdout
};

Child Spawn(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end and the read end is closed, so only the
    // parent reads.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    std::string program = CENTRE_PROGRAM;
    // argv holds pointers into program and copies, which stay alive until posix_spawn has
    // returned.
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    // The service server binds a port too: any free one, beside whatever a test runs.
    copies.insert(copies.end(), {"--service-port", "0"});
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so a read sees end of stream once the child exits.
    close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

// Reads the child's stdout up to the first line feed, waiting at most timeoutMs in all.
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    // Polls in 100 ms slices; once a byte is ready it reads one byte at a time until a line feed,
    // and end of stream or a read error returns the partial line.
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        while (read(fd, &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        break;
    }
    return line;
}

int WaitExit(pid_t pid) {
    int status = 0;
    // Checks up to 100 times, 50 ms apart, about five seconds; a child still running is killed and
    // reported as -2, one ended by a signal as -1, otherwise its exit code is returned.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

TEST(Program, PrintsReadyServesAndStopsOnSignals) {
    // Each signal gets its own data folder and process, and a clean stop must exit with status 0.
    for (int signal : {SIGTERM, SIGINT}) {
        centre_test::TempDir dir;
        centre_test::WriteAssets(dir.path() / "assets", centre_test::MakeGameList(3));
        Child child =
            Spawn({"--data", (dir.path() / "data").string(), "--assets",
                   (dir.path() / "assets").string(), "--login-port", "0", "--web-port", "0",
                   "--chat-port", "0", "--game-port-base", "0", "--password-cost", "min"});
        ASSERT_GT(child.pid, 0);
        const std::string line = ReadLine(child.out, 20000);
        std::smatch m;
        // Every port is requested as 0, so the ready line is the only place the bound login port
        // can be learned.
        ASSERT_TRUE(std::regex_match(line, m, std::regex("centre ready login=(\\d+) web=(\\d+)")))
            << line;
        centre_test::Client client(std::stoi(m[1]));
        net::LoginRequest login = centre_test::MakeLogin("100002", "Yellow2026ok");
        ASSERT_TRUE(client.send(login));
        auto reply = client.receiveAs<net::LoginReply>();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->b2, 1);

        kill(child.pid, signal);
        EXPECT_EQ(WaitExit(child.pid), 0) << signal;
        close(child.out);
    }
}

TEST(Program, BadFlagsEndWithUsage) {
    // A port value that is not a number must end the process with status 2.
    Child child = Spawn({"--login-port", "many"});
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(WaitExit(child.pid), 2);
    close(child.out);
}

TEST(Program, BusyPortIsReportedNotIgnored) {
    centre_test::RunningCentre running;
    centre_test::TempDir dir;
    // The login port is already held by a running centre, so binding it fails and the process must
    // exit with status 1.
    Child child =
        Spawn({"--data", dir.path().string(), "--login-port", std::to_string(running.loginPort()),
               "--web-port", "0", "--chat-port", "0"});
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(WaitExit(child.pid), 1);
    close(child.out);
}

}  // namespace
}  // namespace centre
