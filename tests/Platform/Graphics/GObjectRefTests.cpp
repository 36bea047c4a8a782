// The holder of one GObject reference: whatever is done with holders, each
// one that is not empty owns exactly one reference, and an empty one none.
// Counted on a plain GObject that the test keeps a reference of its own to.

#include <Graphics/GObjectRef.h>
#include <functional>
#include <glib-object.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ref = Graphics::GObjectRef<GObject>;

// One way of using holders. The test passes in an object on which it has a reference of its own,
// and that reference is not counted in holdersOfTheObject.
struct HolderCase {
    std::string name;
    // Holders that own references to the object when play is done with them.
    int holdersOfTheObject;
    // Returns the holders to be counted, among them ones that should now be empty, so that a
    // wrongly kept reference is noticed.
    std::function<std::vector<Ref>(GObject*)> play;
};

// The holder is moved in with push_back because a braced list would copy it, and the copy would
// take a further reference for a while.
std::vector<Ref> holders(Ref first) {
    std::vector<Ref> all;
    all.push_back(std::move(first));
    return all;
}

std::vector<Ref> holders(Ref first, Ref second) {
    std::vector<Ref> all = holders(std::move(first));
    all.push_back(std::move(second));
    return all;
}

// Adopting takes over a reference that already exists, so the first case makes one with
// g_object_ref; otherwise it would give away the test's own.
const HolderCase kHolderCases[] = {
    {"AdoptTakesOverAReference", 1,
     [](GObject* object) { return holders(Ref::adopt(G_OBJECT(g_object_ref(object)))); }},
    {"RetainAddsAReference", 1, [](GObject* object) { return holders(Ref::retain(object)); }},
    {"AdoptingNullIsEmpty", 0, [](GObject*) { return holders(Ref::adopt(nullptr)); }},
    {"RetainingNullIsEmpty", 0, [](GObject*) { return holders(Ref::retain(nullptr)); }},
    {"ACopyHoldsAReferenceOfItsOwn", 2,
     [](GObject* object) {
         const Ref first = Ref::retain(object);
         Ref second(first);
         // first is const and is therefore copied into the result. The local holder drops its own
         // reference on return, which leaves two.
         return holders(first, std::move(second));
     }},
    {"AMoveHandsTheReferenceOver", 1,
     [](GObject* object) {
         Ref first = Ref::retain(object);
         Ref second(std::move(first));
         return holders(std::move(first), std::move(second));
     }},
    {"CopyAssignmentDropsTheOldReference", 2,
     [](GObject* object) {
         const Ref first = Ref::retain(object);
         Ref second = Ref::retain(object);
         // second already owns a reference here. If the assignment did not release it, the final
         // count would be 4 instead of 1 + 2 = 3.
         second = first;
         return holders(first, std::move(second));
     }},
    {"MoveAssignmentDropsTheOldReference", 1,
     [](GObject* object) {
         Ref first = Ref::retain(object);
         Ref second = Ref::retain(object);
         second = std::move(first);
         return holders(std::move(first), std::move(second));
     }},
    {"AssigningAHolderToItselfKeepsItsReference", 1,
     [](GObject* object) {
         Ref only = Ref::retain(object);
         const Ref& same = only;
         only = same;
         return holders(std::move(only));
     }},
    {"MovingAHolderIntoItselfKeepsItsReference", 1,
     [](GObject* object) {
         Ref only = Ref::retain(object);
         Ref& same = only;
         // The holder is source and target at once, so clearing the source after the transfer
         // would leave it empty and lose the reference.
         only = std::move(same);
         return holders(std::move(only));
     }},
    {"ResetDropsTheReference", 0,
     [](GObject* object) {
         Ref only = Ref::retain(object);
         only.reset();
         return holders(std::move(only));
     }},
    {"SwapExchangesTheReferences", 1,
     [](GObject* object) {
         Ref first = Ref::retain(object);
         Ref second;
         first.swap(second);
         return holders(std::move(first), std::move(second));
     }},
};

class GObjectRefTest : public testing::TestWithParam<HolderCase> {};

TEST_P(GObjectRefTest, EachHolderOwnsOneReference) {
    const HolderCase& c = GetParam();
    GObject* object = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    {
        // Must stay alive while the counts are read. The inner block then destroys it, so that the
        // check after the block sees only the test's own reference.
        const std::vector<Ref> kept = c.play(object);
        int full = 0;
        for (const Ref& holder : kept) {
            EXPECT_TRUE(!holder || holder.get() == object);
            full += holder ? 1 : 0;
        }
        EXPECT_EQ(full, c.holdersOfTheObject);
        // The extra 1 is the reference from g_object_new. This count also catches a leaked
        // reference that no returned holder shows.
        EXPECT_EQ(object->ref_count, 1u + static_cast<unsigned>(c.holdersOfTheObject));
    }
    // The holders are gone, and with them their references.
    EXPECT_EQ(object->ref_count, 1u);
    // Gives up the last reference and frees the object, so ref_count must be read before this.
    g_object_unref(object);
}

INSTANTIATE_TEST_SUITE_P(Holders, GObjectRefTest, testing::ValuesIn(kHolderCases),
                         [](const testing::TestParamInfo<HolderCase>& info) {
                             // googletest accepts only letters, digits and underscores here, and
                             // each name must be unique.
                             return info.param.name;
                         });

} // namespace
