#pragma once
// Runs a program of ours as a person would, with arguments, an optional
// standard input and extra environment, and gives back its status and what
// it printed. Limits bound the child as a phone bounds an extension: an
// address-space limit (RLIMIT_AS, as `ulimit -v`), and a time after which it
// is killed (status 128 + SIGKILL, timedOut set).

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct ProcessOutput {
    int status = -1;
    std::string out;
    std::string err;
    bool timedOut = false;
};

struct ProcessLimits {
    std::optional<unsigned long long> addressSpaceBytes;
    std::chrono::milliseconds timeout = std::chrono::minutes(2);
};

ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput = {},
                         const std::map<std::string, std::string>& environment = {},
                         const ProcessLimits& limits = {});

} // namespace TestSupport
