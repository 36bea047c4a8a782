#pragma once
// All of SwiftUI: views as values and their outline.

#include <SwiftUI/Alignment.h>
#include <SwiftUI/Color.h>
#include <SwiftUI/ContainerBackgroundPlacement.h>
#include <SwiftUI/ContentMode.h>
#include <SwiftUI/Edge.h>
#include <SwiftUI/Element.h>
#include <SwiftUI/EmptyView.h>
#include <SwiftUI/Font.h>
#include <SwiftUI/Geometry.h>
#include <SwiftUI/Gradient.h>
#include <SwiftUI/HStack.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/LinearGradient.h>
#include <SwiftUI/LocalizedStringKey.h>
#include <SwiftUI/Modifier.h>
#include <SwiftUI/Outline.h>
#include <SwiftUI/Spacer.h>
#include <SwiftUI/Text.h>
#include <SwiftUI/TextAlignment.h>
#include <SwiftUI/UnitPoint.h>
#include <SwiftUI/VStack.h>
#include <SwiftUI/View.h>
#include <SwiftUI/ViewModifiers.h>
