// Both built programs started where no display can be opened, on the X11 platform with DISPLAY
// unset or naming a display nobody serves: each prints one line on standard error that says what
// is missing and how to run headless, and ends with its exit code for a start without a window
// (VexoraDemo a failure code, WtlVexoraDemo 0 as when its frame cannot be created), instead of
// aborting inside Qt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A bound on waiting, so that a program that does start fails the test instead of hanging it.
constexpr auto kProcessEnd = std::chrono::seconds(60);

struct Outcome {
    std::optional<int> status;  // the wait status; nothing when it had to be stopped
    std::string standardError;
};

// Runs `program` with no arguments on the X11 platform, DISPLAY set to `display` (unset when
// empty), and collects what it writes on standard error.
Outcome RunWithoutDisplay(const std::string& program, const std::string& display) {
    int errPipe[2];
    if (pipe(errPipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(errPipe[0]);
        dup2(errPipe[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        if (display.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", display.c_str(), 1);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errPipe[1]);
    fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
    Outcome outcome;
    const auto deadline = Clock::now() + kProcessEnd;
    char buffer[4096];
    while (true) {
        const ssize_t got = read(errPipe[0], buffer, sizeof buffer);
        if (got > 0) outcome.standardError.append(buffer, static_cast<size_t>(got));
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            while (read(errPipe[0], buffer, sizeof buffer) > 0) {
            }
            outcome.status = status;
            break;
        }
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        if (got <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(errPipe[0]);
    return outcome;
}

TEST(NoDisplayTest, EachProgramSaysWhatIsMissingAndEndsWithItsCode) {
    struct Case {
        const char* program;
        const char* path;
        int exitCode;
    };
    const Case programs[] = {
        {"VexoraDemo", VEXORA_DEMO_PATH, 255},
        {"WtlVexoraDemo", WTL_VEXORA_DEMO_PATH, 0},
    };
    // Display 87 of this machine: a number no X server here is expected to serve.
    const char* displays[] = {"", ":87"};
    for (const Case& c : programs) {
        for (const char* display : displays) {
            SCOPED_TRACE(std::string(c.program) + " DISPLAY=" + display);
            const Outcome outcome = RunWithoutDisplay(c.path, display);
            ASSERT_TRUE(outcome.status.has_value()) << "still running";
            ASSERT_TRUE(WIFEXITED(*outcome.status))
                << "ended by signal " << WTERMSIG(*outcome.status);
            EXPECT_EQ(WEXITSTATUS(*outcome.status), c.exitCode);
            const std::string& text = outcome.standardError;
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.find('\n'), text.size() - 1) << text;  // one line
            EXPECT_EQ(text.rfind(c.program, 0), 0u) << text;
            EXPECT_NE(text.find("display"), std::string::npos) << text;
            EXPECT_NE(text.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << text;
            EXPECT_NE(text.find(*display == '\0' ? "DISPLAY is not set" : display),
                      std::string::npos)
                << text;
        }
    }
}

}  // namespace
