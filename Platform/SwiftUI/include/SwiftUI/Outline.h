#pragma once
// The outline: an element tree as stable, readable text. Tests compare it and
// the hosts print it, so it is deterministic and every line of it is written
// here and nowhere else.
//
// Grammar. One line per element and one per modifier, each ending with a line
// feed and indented by two spaces per level. An element's line is followed by
// its modifiers, one level deeper and in the order they were applied, then by
// its children, also one level deeper. A modifier line starts with "." and an
// element line with the view's type name, so the two never look alike. The
// view of a container background stands one level below its modifier line.
// Every line is written as the Swift call that makes the element or applies
// the modifier, with the arguments the view holds, in the platform's order:
//
//   VStack(alignment: .center, spacing: 8)
//     .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)
//     .widgetURL("morvi://memory")
//     .containerBackground(for: .widget, alignment: .center)
//       Color.black.opacity(0.5)
//     Image(systemName: "lock.fill")
//       .font(.system(size: 28, weight: .regular, design: .default))
//       .foregroundColor(.white.opacity(0.85))
//     Text("No memories\nfor today")
//       .padding(.horizontal, 12)
//
// Elements: EmptyView(), Text("…"), Image(systemName: "…"),
// Image(uiImage: 800x800) (the image's size in points, or nil), Color.blue,
// Color.white.opacity(0.85), Color(red: 0.12, green: 0.13, blue: 0.16, opacity: 1),
// LinearGradient(gradient:startPoint:endPoint:), VStack(alignment:spacing:),
// HStack(alignment:spacing:), Spacer(minLength:). An image made resizable
// shows .resizable(resizingMode: .stretch) (with capInsets: when they are not
// all 0) as its first modifier line.
//
// Values: an optional argument that is absent is left out (a font without a
// weight, a stack without a spacing); alignments always appear. Numbers are
// the shortest decimal that reads back as the same double, without trailing
// zeros ("8", "0.85", "1e+21"), with .infinity and -.infinity. Strings are in
// double quotes with \\, \", \n, \r, \t, \0 and \u{…} for other control
// characters; other text, Cyrillic included, is written as it is (UTF-8).
// Named colours and alignments are written as .name; an edge set that has no
// name is written as a list: [.top, .trailing].

#include <SwiftUI/Element.h>
#include <string>
#include <string_view>

namespace SwiftUI {

// The element's lines, its first line indented by `depth` levels.
std::string outline(const Element& element, int depth = 0);

// The value forms used above, for other outlines built on this one.
std::string outlineNumber(CGFloat value);
std::string outlineString(std::string_view text);

} // namespace SwiftUI
