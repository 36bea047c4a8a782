#pragma once
// The share sheet's stand-in: builds the request from a parsed command line,
// creates the principal controller, puts its view in a window whose responder
// chain ends at the application object, loads the view and runs the main
// queue until the share has settled (no load or completion callback
// outstanding, the main queue idle). Prints "request open" when the request
// was never completed.

#include "ShareCommandLine.h"

#include <UIKit/NSExtensionMain.h>

namespace System {

// Runs one share; returns the process's exit status.
int runShare(const ShareCommandLine& commandLine,
             const UIKit::NSExtensionPrincipalClass& principalClass);

} // namespace System
