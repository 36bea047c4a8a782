/*
 * Runs other programs for tests, with standard input, output and error in files of a temporary
 * directory, so that no pipe can fill up and block the child while nobody reads. start() prepares
 * arguments, environment and descriptors before fork, and the child then makes only a few system
 * calls up to execve. The exit status is collected once and kept in m_status; after that no signal
 * is sent and no wait is made, since the system may have given the pid to another process.
 * runProcess joins these steps under a time limit.
 */
#include "ProcessRunner.h"

#include "TemporaryDirectory.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

namespace {

// Takes the parent's environment and lets extra override it, with one entry for each name. The
// split is at the first '=', so "A=b=c" gives the name A and the value "b=c"; entries without '='
// are dropped.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : extra)
        merged[name] = value;
    std::vector<std::string> entries;
    for (const auto& [name, value] : merged)
        entries.push_back(name + "=" + value);
    return entries;
}

// The result points into strings, which must outlive it and not be changed meanwhile. execve needs
// the null pointer at the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& text : strings)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Follows the shell's convention: exit code 3 gives 3, death by SIGKILL (9) gives 128 + 9 = 137.
int statusOf(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// A program name without a slash is looked up on PATH here, before fork:
// after it, in a process that has threads, the child may only make system
// calls.
std::string resolvedProgram(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    std::size_t begin = 0;
    // The <= lets an empty last element count. For "/bin:" the second round starts at 5, the size,
    // finds an empty name and tries the current directory; begin then becomes 6 and the loop ends.
    while (begin <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', begin), directories.size());
        const std::string directory = directories.substr(begin, end - begin);
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    // Not found: execve gets the bare name and, if that fails too, the child exits with 127.
    return program;
}

// Everything the child needs, made before fork.
struct ChildPlan {
    // argv, envp and program only borrow their text from locals of start(), which have to live
    // until after fork.
    std::vector<char*> argv;
    std::vector<char*> envp;
    const char* program = nullptr;
    int in = -1; // close-on-exec; dup2 gives the child copies without the flag
    int out = -1;
    int err = -1;
    int descriptor3 = -1;
    std::optional<unsigned long long> addressSpace;
};

// Leaves with _exit, which runs no exit handlers and flushes no stdio buffers inherited from the
// parent. 127 is the status for any step that fails here.
[[noreturn]] void becomeChild(const ChildPlan& plan) {
    if (::dup2(plan.in, 0) < 0 || ::dup2(plan.out, 1) < 0 || ::dup2(plan.err, 2) < 0)
        ::_exit(127);
    // Done after the three standard streams, because one of their source files may itself be open
    // as descriptor 3, which this call replaces.
    if (plan.descriptor3 >= 0 && ::dup2(plan.descriptor3, 3) < 0)
        ::_exit(127);
    if (plan.addressSpace) {
        // Soft and hard limit are equal, so an ordinary child cannot raise it again. It stays in
        // force across execve.
        const rlimit limit{*plan.addressSpace, *plan.addressSpace};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(127);
    }
    ::execve(plan.program, plan.argv.data(), plan.envp.data());
    ::_exit(127);
}

} // namespace

ChildProcess::ChildProcess() : m_files(std::make_unique<TemporaryDirectory>()) {}

// The source loses its pid, so that its destructor does not stop the child that now belongs to
// this object.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_files(std::move(other.m_files)), m_pid(other.m_pid), m_status(other.m_status) {
    other.m_pid = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The child held so far is ended before its files are replaced.
        stop();
        m_files = std::move(other.m_files);
        m_pid = other.m_pid;
        m_status = other.m_status;
        other.m_pid = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    stop();
}

ChildProcess ChildProcess::start(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const Options& options) {
    ChildProcess child;
    const std::string inPath = child.m_files->write("stdin", options.standardInput).string();
    const std::string outPath = (*child.m_files / "stdout").string();
    const std::string errPath = (*child.m_files / "stderr").string();

    // argv[0] is the name as the caller gave it, not the path found on PATH.
    std::vector<std::string> argumentStorage{program};
    argumentStorage.insert(argumentStorage.end(), arguments.begin(), arguments.end());
    auto environmentStorage = mergedEnvironment(options.environment);
    const std::string resolved = resolvedProgram(program);

    ChildPlan plan;
    plan.argv = pointers(argumentStorage);
    plan.envp = pointers(environmentStorage);
    plan.program = resolved.c_str();
    plan.in = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    plan.out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    plan.err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    plan.descriptor3 = options.descriptor3;
    plan.addressSpace = options.addressSpaceBytes;

    // If a file cannot be opened or fork fails, no pid is stored, and the caller learns of it
    // through started().
    if (plan.in >= 0 && plan.out >= 0 && plan.err >= 0) {
        const pid_t pid = ::fork();
        if (pid == 0)
            becomeChild(plan);
        if (pid > 0)
            child.m_pid = pid;
    }
    // The parent closes its copies on every path. descriptor3 belongs to the caller and stays
    // open.
    for (const int fd : {plan.in, plan.out, plan.err})
        if (fd >= 0)
            ::close(fd);
    return child;
}

// Blocks until the child ends. Later calls return the stored status, and -1 stands for no status
// at all.
int ChildProcess::wait() {
    if (!m_status && m_pid > 0) {
        int status = 0;
        if (::waitpid(m_pid, &status, 0) == m_pid)
            m_status = statusOf(status);
    }
    return m_status.value_or(-1);
}

// Polls every 5 ms. The deadline is checked after waitpid, so even a zero timeout notices a child
// that has already ended. An empty result means still running or a failed waitpid.
std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
    if (m_status || m_pid <= 0)
        return m_status;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_status = statusOf(status);
            return m_status;
        }
        if (done < 0 || std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::stop() {
    if (m_pid <= 0 || m_status)
        return;
    ::kill(m_pid, SIGTERM);
    // SIGTERM gives the child up to five seconds to finish by itself before SIGKILL.
    if (!waitFor(std::chrono::seconds(5)))
        kill();
}

void ChildProcess::kill() {
    if (m_pid <= 0 || m_status)
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught or ignored, so this wait needs no time limit; it also keeps the
    // child from staying a zombie.
    if (::waitpid(m_pid, &status, 0) == m_pid)
        m_status = statusOf(status);
}

std::string ChildProcess::out() const {
    // m_files is null after a move, which gives an empty string. The file is read anew on each
    // call, so a running child shows what it has written so far.
    return m_files ? TemporaryDirectory::read(*m_files / "stdout") : std::string();
}

std::string ChildProcess::err() const {
    return m_files ? TemporaryDirectory::read(*m_files / "stderr") : std::string();
}

ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput,
                         const std::map<std::string, std::string>& environment,
                         const ProcessLimits& limits) {
    ChildProcess::Options options;
    options.standardInput = standardInput;
    options.environment = environment;
    options.addressSpaceBytes = limits.addressSpaceBytes;
    ChildProcess child = ChildProcess::start(program, arguments, options);
    ProcessOutput output;
    if (child.started()) {
        if (const auto status = child.waitFor(limits.timeout)) {
            output.status = *status;
        } else {
            // The child is killed at once, without SIGTERM. Its status is then normally 137, so
            // callers should test timedOut to tell a timeout from another death.
            output.timedOut = true;
            child.kill();
            output.status = child.wait();
        }
    }
    // Read after the child has ended, so after a timeout too the output holds what it managed to
    // write.
    output.out = child.out();
    output.err = child.err();
    return output;
}

} // namespace TestSupport
