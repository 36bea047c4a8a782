#pragma once
// Draws one Memories entry: the photo filling the widget when its bytes
// decode, otherwise a symbol and a message over a dark gradient; every
// rendering sets the memory deep link as the widget's tap URL. A value that
// holds only its entry and reads nothing else but the current locale.

#include "MemoriesEntry.h"

#include <Foundation/URL.h>
#include <SwiftUI/View.h>
#include <vector>

struct MemoriesWidgetEntryView {
    MemoriesEntry entry;

    SwiftUI::View body() const;
    SwiftUI::View photoOrMessage() const;
    Foundation::URL deepLinkURL() const;
    SwiftUI::View backgroundView() const;
    // The symbol and the message, which photoOrMessage stacks.
    std::vector<SwiftUI::View> messageView() const;
};
