#include "ProcessRunner.h"

#include "TemporaryDirectory.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

namespace {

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

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& text : strings)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

int statusOf(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

} // namespace

ChildProcess::ChildProcess() : m_files(std::make_unique<TemporaryDirectory>()) {}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_files(std::move(other.m_files)), m_pid(other.m_pid), m_status(other.m_status) {
    other.m_pid = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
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

    std::vector<std::string> argumentStorage{program};
    argumentStorage.insert(argumentStorage.end(), arguments.begin(), arguments.end());
    auto argv = pointers(argumentStorage);
    auto environmentStorage = mergedEnvironment(options.environment);
    auto envp = pointers(environmentStorage);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (options.descriptor3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.descriptor3, 3);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
        child.m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

int ChildProcess::wait() {
    if (!m_status && m_pid > 0) {
        int status = 0;
        if (::waitpid(m_pid, &status, 0) == m_pid)
            m_status = statusOf(status);
    }
    return m_status.value_or(-1);
}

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
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ChildProcess::stop() {
    if (m_pid <= 0 || m_status)
        return;
    ::kill(m_pid, SIGTERM);
    if (!waitFor(std::chrono::seconds(5))) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        if (::waitpid(m_pid, &status, 0) == m_pid)
            m_status = statusOf(status);
    }
}

std::string ChildProcess::out() const {
    return m_files ? TemporaryDirectory::read(*m_files / "stdout") : std::string();
}

std::string ChildProcess::err() const {
    return m_files ? TemporaryDirectory::read(*m_files / "stderr") : std::string();
}

ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput,
                         const std::map<std::string, std::string>& environment,
                         std::optional<std::chrono::milliseconds> timeout) {
    ChildProcess child = ChildProcess::start(program, arguments, {standardInput, environment});
    ProcessOutput output;
    if (child.started() && !timeout) {
        output.status = child.wait();
    } else if (child.started()) {
        if (const auto status = child.waitFor(*timeout))
            output.status = *status;
        else
            child.stop();
    }
    output.out = child.out();
    output.err = child.err();
    return output;
}

} // namespace TestSupport
