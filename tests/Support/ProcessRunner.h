#pragma once
// Runs a program of ours as a person would, with arguments, an optional
// standard input and extra environment, and gives back its status and what
// it printed.

#include <map>
#include <string>
#include <vector>

namespace TestSupport {

struct ProcessOutput {
    int status = -1;
    std::string out;
    std::string err;
};

ProcessOutput runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput = {},
                         const std::map<std::string, std::string>& environment = {});

} // namespace TestSupport
