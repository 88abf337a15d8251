// A virtual X server for the tests that need a real display (Xvfb, started on a display number
// it picks itself), and the few process helpers they share: start a program with an
// environment, wait for it within a bound, stop it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexora::test {

using Clock = std::chrono::steady_clock;

// Bounds on waiting, so that a broken run fails instead of hanging; they are not measured.
inline constexpr auto kServerStart = std::chrono::seconds(20);
inline constexpr auto kPollStep = std::chrono::milliseconds(20);

// Starts `argv` with `environment` added to this process's own; -1 when it cannot.
inline pid_t Spawn(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment, int keepOpenFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    if (keepOpenFd < 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Waits for `pid` to end, at most `limit`; the wait status, or nothing on timeout.
inline std::optional<int> WaitFor(pid_t pid, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0 || Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kPollStep);
    }
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (!WaitFor(pid, std::chrono::seconds(10))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// An Xvfb server on a display number it picks itself, stopped when this goes.
class XServer {
  public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) {
            problem = "no pipe for the display number";
            return;
        }
        pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24",
                     "-nolisten", "tcp", "-noreset"},
                    {}, fds[1]);
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            problem = "fork failed";
            return;
        }
        // Xvfb writes the display number and a line feed once it accepts connections.
        std::string number;
        const auto deadline = Clock::now() + kServerStart;
        while (Clock::now() < deadline) {
            pollfd waiting{fds[0], POLLIN, 0};
            if (poll(&waiting, 1, 100) <= 0) {
                if (WaitFor(pid, std::chrono::seconds(0))) break;  // it ended: not installed
                continue;
            }
            char c = 0;
            if (read(fds[0], &c, 1) != 1) break;
            if (c == '\n') {
                display = ":" + number;
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (display.empty()) problem = "Xvfb did not start (is the xvfb package installed?)";
    }
    ~XServer() { Stop(pid); }

    pid_t pid = -1;
    std::string display;
    std::string problem;
};

}  // namespace vexora::test
