#pragma once
// What a Live Activity's attributes type is: a record that the keyed coder
// writes and reads, with a nested ContentState, the activity's changing part,
// which is also coded and is comparable and hashable. The main app publishes
// both; the widgets extension only decodes them and draws them.

#include <ActivityKit/Codable.h>
#include <ActivityKit/Hasher.h>

namespace ActivityKit {

template <class A>
concept ActivityAttributes = Codable<A> && requires {
    typename A::ContentState;
} && Codable<typename A::ContentState> && Hashable<typename A::ContentState>;

} // namespace ActivityKit
