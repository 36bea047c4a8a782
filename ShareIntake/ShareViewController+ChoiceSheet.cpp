// The choice sheet for a share of one image.

#include "ShareViewController.h"

void ShareViewController::presentChoiceSheet() {
    // The sheet itself is not built yet: the request stays open here.
}
