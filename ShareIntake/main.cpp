// The share extension's process entry: the OS creates ShareViewController as
// the principal class and runs the share.

#include "ShareViewController.h"

#include <UIKit/NSExtensionMain.h>

int main(int argc, char* argv[]) {
    return UIKit::NSExtensionMain(
        argc, argv,
        [](std::optional<std::string> nibName, std::shared_ptr<Foundation::NSBundle> bundle) {
            return ShareViewController::initWithNibName(std::move(nibName), std::move(bundle));
        });
}
