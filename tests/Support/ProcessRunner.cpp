#include "ProcessRunner.h"

#include "TemporaryDirectory.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

namespace {

// Everything the child needs, made before fork: after it, in a process that
// has threads, the child may only make system calls.
struct ChildPlan {
    std::vector<char*> argv;
    std::vector<char*> envp;
    const char* program = nullptr;
    int in = -1; // close-on-exec; dup2 gives the child copies without the flag
    int out = -1;
    int err = -1;
    std::optional<unsigned long long> addressSpace;
};

[[noreturn]] void becomeChild(const ChildPlan& plan) {
    if (::dup2(plan.in, 0) < 0 || ::dup2(plan.out, 1) < 0 || ::dup2(plan.err, 2) < 0)
        ::_exit(127);
    if (plan.addressSpace) {
        const rlimit limit{*plan.addressSpace, *plan.addressSpace};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(127);
    }
    ::execve(plan.program, plan.argv.data(), plan.envp.data());
    ::_exit(127);
}

int waitFor(pid_t child, std::chrono::milliseconds timeout, bool& timedOut) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput,
                         const std::map<std::string, std::string>& environment,
                         const ProcessLimits& limits) {
    TemporaryDirectory scratch;
    const std::string inPath = scratch.write("stdin", standardInput).string();
    const std::string outPath = (scratch / "stdout").string();
    const std::string errPath = (scratch / "stderr").string();

    std::vector<std::string> argumentStorage{program};
    argumentStorage.insert(argumentStorage.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : environment)
        merged[name] = value;
    std::vector<std::string> environmentStorage;
    for (const auto& [name, value] : merged)
        environmentStorage.push_back(name + "=" + value);

    ChildPlan plan;
    for (auto& argument : argumentStorage)
        plan.argv.push_back(argument.data());
    plan.argv.push_back(nullptr);
    for (auto& entry : environmentStorage)
        plan.envp.push_back(entry.data());
    plan.envp.push_back(nullptr);
    plan.program = program.c_str();
    plan.in = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    plan.out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    plan.err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    plan.addressSpace = limits.addressSpaceBytes;

    ProcessOutput output;
    if (plan.in >= 0 && plan.out >= 0 && plan.err >= 0) {
        const pid_t child = ::fork();
        if (child == 0)
            becomeChild(plan);
        if (child > 0)
            output.status = waitFor(child, limits.timeout, output.timedOut);
    }
    for (const int fd : {plan.in, plan.out, plan.err})
        if (fd >= 0)
            ::close(fd);
    output.out = TemporaryDirectory::read(outPath);
    output.err = TemporaryDirectory::read(errPath);
    return output;
}

} // namespace TestSupport
