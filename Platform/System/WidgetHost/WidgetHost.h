#pragma once
// The widget system's stand-in: answers one request of the command line with
// the bundle's widgets, printing one JSON document on standard output, or a
// one-line error on standard error with status 2.

#include "WidgetCommandLine.h"

#include <WidgetKit/WidgetBundle.h>
#include <string>

namespace System {

struct WidgetHostOutput {
    int status = 0;
    std::string out;
    std::string err;
};

WidgetHostOutput runWidgetRequest(const WidgetCommandLine& commandLine,
                                  const WidgetKit::WidgetBundle& bundle,
                                  const std::string& standardInput = {});

} // namespace System
