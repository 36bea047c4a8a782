/*
 * Builds views from the SwiftUI library and checks what they become, either as the indented text
 * of outline() or as the tree behind element(). Each tree node holds a content variant, the
 * modifiers in the order they were applied and the child nodes. Two small local types show that a
 * struct with a body() converts to View and that its body takes its place. The later tests turn to
 * the values handed to views: colours, edge sets and string keys.
 */
#include <SwiftUI/SwiftUI.h>
#include <gtest/gtest.h>
#include <variant>

using namespace SwiftUI;

namespace {

// A view of the extension's kind: it describes itself by its body.
struct Badge {
    std::string label;
    bool highlighted = false;

    View body() const {
        // The branches need not agree on a type, as each result converts to the declared View.
        if (highlighted)
            return Text(label).foregroundColor(Color::green);
        return Image::systemName("circle");
    }
};

// One that nests another and takes modifiers of its own.
struct Card : ViewModifiers<Card> {
    Badge badge;
    View body() const { return VStack(HorizontalAlignment::leading, {badge, Text("caption")}); }
};

} // namespace

TEST(View, BodiesOfOwnViewTypesStandInForThem) {
    EXPECT_EQ(View(Badge{"New", true}).outline(), "Text(\"New\")\n  .foregroundColor(.green)\n");
    EXPECT_EQ(View(Badge{"New", false}).outline(), "Image(systemName: \"circle\")\n");
    // The empty first braces initialise the ViewModifiers base, which comes before badge in
    // aggregate initialisation.
    const Card card{{}, Badge{"Hi", true}};
    // The padding is called on the Card but shows on the VStack its body returns, and the nested
    // Badge appears only as its Text. Each level of children is indented by two more spaces.
    EXPECT_EQ(card.padding(4).outline(), "VStack(alignment: .leading)\n"
                                         "  .padding(.all, 4)\n"
                                         "  Text(\"Hi\")\n"
                                         "    .foregroundColor(.green)\n"
                                         "  Text(\"caption\")\n");
}

TEST(View, ExposesItsElementTree) {
    const View view =
        VStack(HorizontalAlignment::trailing, 6,
               {Text("title").font(Font::system(14, Font::Weight::medium)).lineLimit(1), Spacer(),
                Color::blue})
            .padding(Edge::Set::horizontal, 12);
    const Element& root = view.element();
    // The kind is asserted first because std::get throws on the wrong alternative, and ASSERT
    // leaves the test before that.
    ASSERT_EQ(root.kind(), Element::Kind::vStack);
    const auto& stack = std::get<VStackContent>(root.content);
    EXPECT_EQ(stack.alignment, HorizontalAlignment::trailing);
    EXPECT_EQ(stack.spacing, 6);
    ASSERT_EQ(root.modifiers.size(), 1u);
    const auto& padding = std::get<PaddingModifier>(root.modifiers[0]);
    EXPECT_EQ(padding.edges, Edge::Set::horizontal);
    EXPECT_EQ(padding.length, 12);

    ASSERT_EQ(root.children.size(), 3u);
    const Element& title = root.children[0];
    EXPECT_EQ(title.kind(), Element::Kind::text);
    EXPECT_EQ(std::get<TextContent>(title.content).string, "title");
    // Modifiers keep the order of the calls, so font() is at index 0 and lineLimit() at index 1.
    ASSERT_EQ(title.modifiers.size(), 2u);
    EXPECT_EQ(std::get<FontModifier>(title.modifiers[0]).font,
              Font::system(14, Font::Weight::medium));
    EXPECT_EQ(std::get<LineLimitModifier>(title.modifiers[1]).number, 1);
    EXPECT_EQ(root.children[1].kind(), Element::Kind::spacer);
    // A Spacer built without a length keeps "none given" apart from a length of 0.
    EXPECT_EQ(std::get<SpacerContent>(root.children[1].content).minLength, std::nullopt);
    EXPECT_EQ(std::get<ColorContent>(root.children[2].content).color, Color::blue);
}

TEST(View, ContainerBackgroundKeepsItsOwnTree) {
    const View view = Color::clear.containerBackground(
        ContainerBackgroundPlacement::widget,
        LinearGradient(Gradient({Color::black, Color::white}), UnitPoint::topLeading,
                       UnitPoint::bottomTrailing));
    ASSERT_EQ(view.element().modifiers.size(), 1u);
    const auto& background = std::get<ContainerBackgroundModifier>(view.element().modifiers[0]);
    // No alignment was passed above, so this is the default.
    EXPECT_EQ(background.alignment, Alignment::center);
    // The background hangs on the modifier as a tree of its own, not among the children, and is
    // reached through a pointer that must be set before it is followed.
    ASSERT_TRUE(background.content);
    ASSERT_EQ(background.content->kind(), Element::Kind::linearGradient);
    const auto& gradient = std::get<LinearGradientContent>(background.content->content);
    EXPECT_EQ(gradient.gradient.colors, (std::vector<Color>{Color::black, Color::white}));
    EXPECT_EQ(gradient.startPoint, UnitPoint::topLeading);
    EXPECT_EQ(gradient.endPoint, UnitPoint::bottomTrailing);
}

TEST(View, ModifyingACopyLeavesTheOriginalAsItWas) {
    const View original = Text("a").lineLimit(1);
    const View modified = original.foregroundColor(Color::red);
    EXPECT_EQ(original.outline(), "Text(\"a\")\n  .lineLimit(1)\n");
    EXPECT_EQ(modified.outline(), "Text(\"a\")\n  .lineLimit(1)\n  .foregroundColor(.red)\n");

    const Image plain = Image::systemName("checkmark");
    const Image stretched = plain.resizable();
    // The temporary View lives until the end of the full expression, long enough for this look
    // into its tree; a reference kept beyond it would dangle.
    EXPECT_FALSE(std::get<ImageContent>(View(plain).element().content).resizing);
    EXPECT_TRUE(std::get<ImageContent>(View(stretched).element().content).resizing);
}

TEST(View, ColoursCompareByNameComponentsAndOpacity) {
    EXPECT_EQ(Color::white.opacity(0.85), Color::white.opacity(0.85));
    EXPECT_NE(Color::white.opacity(0.85), Color::white);
    // A named colour never equals one given by components here, even with full opacity on both
    // sides.
    EXPECT_NE(Color::black, Color(0, 0, 0, 1));
    EXPECT_EQ(Color(0.1, 0.2, 0.3, 0.5), Color(0.1, 0.2, 0.3).opacity(0.5));
    EXPECT_EQ(Color::green.name(), Color::Name::green);
    EXPECT_EQ(Color(0.1, 0.2, 0.3).name(), std::nullopt);
    EXPECT_EQ(Color(0.1, 0.2, 0.3, 0.4).components(), (Color::Components{0.1, 0.2, 0.3, 0.4}));
}

TEST(View, EdgeSetsCombine) {
    EXPECT_EQ(Edge::Set::leading | Edge::Set::trailing, Edge::Set::horizontal);
    EXPECT_EQ(Edge::Set::horizontal | Edge::Set::vertical, Edge::Set::all);
    EXPECT_TRUE(Edge::Set::all.contains(Edge::Set::bottom));
    EXPECT_FALSE(Edge::Set::horizontal.contains(Edge::Set::top));
    EXPECT_TRUE(Edge::Set().isEmpty());
}

TEST(View, LocalizedStringKeysComeFromLiterals) {
    const bool russian = true;
    // The two literals are arrays of different sizes, so the conditional yields a const char*. The
    // key must therefore be constructible from a pointer and not just from an array.
    const LocalizedStringKey key = russian ? "Воспоминания" : "Memories";
    EXPECT_EQ(key.key(), "Воспоминания");
    EXPECT_EQ(LocalizedStringKey(std::string("Memories")), LocalizedStringKey("Memories"));
}
