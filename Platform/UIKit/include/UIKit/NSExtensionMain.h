#pragma once
// The process entry of an app extension. The OS creates the extension's
// principal view controller through the factory given here (the C++ form of
// naming the principal class in the extension's property list), hands it the
// request and runs the main queue until the request has settled. Defined by
// the System host, as an OS runtime would.

#include <Foundation/NSBundle.h>
#include <UIKit/UIViewController.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {

using NSExtensionPrincipalClass = std::function<std::shared_ptr<UIViewController>(
    std::optional<std::string> nibName, std::shared_ptr<Foundation::NSBundle> bundle)>;

int NSExtensionMain(int argc, char* argv[], NSExtensionPrincipalClass principalClass);

} // namespace UIKit
