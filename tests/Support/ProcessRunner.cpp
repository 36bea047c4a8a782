#include "ProcessRunner.h"

#include "TemporaryDirectory.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput, const std::map<std::string, std::string>& environment) {
    TemporaryDirectory scratch;
    const std::string inPath = scratch.write("stdin", standardInput).string();
    const std::string outPath = (scratch / "stdout").string();
    const std::string errPath = (scratch / "stderr").string();

    std::vector<std::string> argumentStorage{program};
    argumentStorage.insert(argumentStorage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : argumentStorage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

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
    std::vector<char*> envp;
    for (auto& entry : environmentStorage)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProcessOutput output;
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        output.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    output.out = TemporaryDirectory::read(outPath);
    output.err = TemporaryDirectory::read(errPath);
    return output;
}

} // namespace TestSupport
