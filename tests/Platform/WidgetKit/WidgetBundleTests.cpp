/*
 * Checks how a bundle's body becomes an ordered list of type-erased widgets, whether that body is
 * a tuple or one lone widget. Each widget is then asked for its own body, and the kind or the type
 * of configuration found there tells which sample it came from.
 */
#include "SampleWidgets.h"

#include <gtest/gtest.h>

using namespace WidgetKit;

TEST(WidgetBundle, ListsItsWidgetsInTheOrderOfItsBody) {
    const auto widgets = WidgetBundle::of<Sample::PairBundle>().widgets();
    ASSERT_EQ(widgets.size(), 2u);
    const auto first = widgets[0].body();
    ASSERT_NE(first.staticConfiguration(), nullptr);
    EXPECT_EQ(first.staticConfiguration()->kind(), "SampleWidget");
    EXPECT_NE(widgets[1].body().activityConfiguration(), nullptr);
}

TEST(WidgetBundle, ABodyOfOneWidgetIsABundleOfOne) {
    const auto widgets = WidgetBundle::of<Sample::SingleBundle>().widgets();
    ASSERT_EQ(widgets.size(), 1u);
    EXPECT_EQ(widgets[0].body().staticConfiguration()->kind(), "OnlyWidget");
}

TEST(Widget, ReadsItsBodyAfreshEachTime) {
    Sample::StaticWidget sample;
    // The widget holds a copy of the sample, but both share the display name's string. The edit
    // below therefore reaches it, unless a body built earlier were kept and reused.
    const Widget widget = sample;
    EXPECT_EQ(widget.body().staticConfiguration()->configurationDisplayName(),
              SwiftUI::LocalizedStringKey("Sample"));
    *sample.displayName = "Образец";
    EXPECT_EQ(widget.body().staticConfiguration()->configurationDisplayName(),
              SwiftUI::LocalizedStringKey("Образец"));
}

TEST(TupleWidget, KeepsTwoOrMoreWidgetsInOrder) {
    const TupleWidget three(Sample::StaticWidget{"A"}, Sample::ActivityWidget(),
                            Sample::StaticWidget{"C"});
    ASSERT_EQ(three.widgets().size(), 3u);
    EXPECT_EQ(three.widgets()[0].body().staticConfiguration()->kind(), "A");
    EXPECT_NE(three.widgets()[1].body().activityConfiguration(), nullptr);
    EXPECT_EQ(three.widgets()[2].body().staticConfiguration()->kind(), "C");
    // One widget does not make a tuple, which is why SingleBundle returns its widget directly.
    static_assert(!std::is_constructible_v<TupleWidget, Sample::StaticWidget>);
}
