#pragma once
// Runs a program of ours (or one found on PATH) as a person would, with
// arguments, an optional standard input and extra environment, and gives back
// its status and what it printed. runProcess waits for the end; a
// ChildProcess runs in the background until the test waits for it or stops
// it, and is stopped at the latest when it goes out of scope, so a hung
// program never outlives its test. Limits bound the child as a phone bounds
// an extension: an address-space limit (RLIMIT_AS, as `ulimit -v`), and a
// time after which runProcess kills it (status 128 + SIGKILL, timedOut set).

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

class TemporaryDirectory;

struct ProcessOutput {
    int status = -1; // the exit status, 128 + the signal, or -1: did not start
    std::string out;
    std::string err;
    bool timedOut = false;
};

struct ProcessLimits {
    std::optional<unsigned long long> addressSpaceBytes;
    std::chrono::milliseconds timeout = std::chrono::minutes(2);
};

class ChildProcess {
public:
    struct Options {
        std::string standardInput;
        // Added to the inherited environment, replacing entries of the same name.
        std::map<std::string, std::string> environment;
        // A descriptor of ours that the child gets as its descriptor 3, or -1.
        int descriptor3 = -1;
        // The child's address-space limit in bytes, if any.
        std::optional<unsigned long long> addressSpaceBytes;
    };

    // `program` is a path, or a name looked up on PATH.
    static ChildProcess start(const std::string& program, const std::vector<std::string>& arguments,
                              const Options& options);
    static ChildProcess start(const std::string& program,
                              const std::vector<std::string>& arguments) {
        return start(program, arguments, Options{});
    }

    ChildProcess(ChildProcess&&) noexcept;
    ChildProcess& operator=(ChildProcess&&) noexcept;
    ~ChildProcess();

    bool started() const { return m_pid > 0; }
    // The exit status, once the program has ended (-1 if it never started).
    int wait();
    // The exit status once the program ended within the timeout, else none.
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    // Asks the program to end (SIGTERM), and kills it if it has not within
    // five seconds.
    void stop();
    // Kills the program at once (SIGKILL) and reaps it.
    void kill();

    // What the program printed so far.
    std::string out() const;
    std::string err() const;

private:
    ChildProcess();

    std::unique_ptr<TemporaryDirectory> m_files;
    int m_pid = -1;
    std::optional<int> m_status;
};

// Runs the program to its end, or kills it when the limits' time is up.
ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput = {},
                         const std::map<std::string, std::string>& environment = {},
                         const ProcessLimits& limits = {});

} // namespace TestSupport
