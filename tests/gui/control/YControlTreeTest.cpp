/*
 * Builds small trees of controls and checks the links between them: parents and roots, child
 * lists, layouts, the client control, linked controls, owned windows and the tab ring. Most roots
 * stand on the stack, and the children made with Make belong to their parent, so the raw pointers
 * in the tests hold until the parent or the test itself deletes the child. Other tests look at
 * what a single control keeps, such as its properties, events, caption and pending paint
 * rectangle. No window is shown here, so tests of positions set the size and the realized flag by
 * hand. The helper controls report deaths and updates through counters or references that the test
 * reads afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "gui/control/YChild.h"
#include "gui/control/YControl.h"
#include "gui/control/layout/YLayoutSide.h"
#include "tests/gui/control/ControlTestSupport.h"

namespace
{
// The numbers are compared with each other and not with fixed values, because controls made
// earlier in the same process may have used some up.
TEST(YControlTree, EmptyIdentifiersAreNumberedInOrder)
{
    YControl root(nullptr, "");
    // Declared after root, so it is destroyed first and leaves the child list by itself. In the
    // other order root would delete an object that stands on the stack.
    YControl next(&root, "");
    YControl* named = &root.Make<YControl>("OK");
    EXPECT_EQ(YString::ToInteger(next.GetIdentifier()), YString::ToInteger(root.GetIdentifier()) + 1);
    EXPECT_TRUE(root.GetIdentifier().IsDigits());
    EXPECT_EQ(named->GetIdentifier(), "OK");
    // A control built with a parent joins the list just as one made with Make does.
    EXPECT_EQ(root.GetChildCount(), 2);
}

TEST(YControlTree, MadeAndAdoptedChildrenJoinTheTreeAndTheWindow)
{
    YControl root(nullptr, "Root");
    YControl& made = root.Make<YControl>("Made");
    EXPECT_EQ(made.GetParent(), &root);
    EXPECT_EQ(root.GetChild(0), &made);

    // A control built alone brings its subtree along.
    auto alone = std::make_unique<YControl>(nullptr, "Alone");
    // Made while Alone is still its own root, so the check on inner below shows that adopting a
    // control updates the root of its whole subtree.
    YControl& inner = alone->Make<YControl>("Inner");
    YControl& adopted = made.Adopt(std::move(alone));
    EXPECT_EQ(adopted.GetParent(), &made);
    EXPECT_EQ(adopted.GetRoot(), &root);
    EXPECT_EQ(inner.GetRoot(), &root);
    EXPECT_EQ(made.IndexOfChild(&adopted), 0);
}

// The length cuts each identifier and not the finished path: with 3, MainWindow and Equalizer give
// Mai_Equ. A length beyond the identifiers leaves them whole, and 0 gives an empty string without
// separators.
TEST(YControlTree, IdentifierPathsJoinTheCutIdentifiersRootFirst)
{
    YControl root(nullptr, "MainWindow");
    YControl* eq = &root.Make<YControl>("Equalizer");
    YControl* band = &eq->Make<YControl>("B");
    const struct
    {
        const YControl* control;
        int32_t length;
        const char* path;
    } cases[] = {
        {eq, 3, "Mai_Equ"}, {eq, 100, "MainWindow_Equalizer"}, {band, 1, "M_E_B"}, {band, 0, ""}, {&root, 4, "Main"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetControlIdentifierPath(c.control, c.length), c.path) << c.path;
}

// Two tags with the same start slot show how the table handles a collision: the second goes to the
// next slot, and a lookup walks on from the start slot until it meets the tag.
TEST(YControlTree, PropertyTagsProbeFromTheirStartSlot)
{
    // The start slot is the exclusive-or of the four bytes, modulo 16.
    EXPECT_EQ(YControlPropertyTable::StartSlot(MakePropertyTag("ABCB")), 2);
    // Starts at slot 4, away from the two tags at 12 and 13.
    const uint32_t absent = MakePropertyTag("ABCD");
    const uint32_t sameStartA = MakePropertyTag("AAAM"); // 'A' ^ 'M' = 12
    const uint32_t sameStartB = MakePropertyTag("BBBN"); // 'B' ^ 'N' = 12
    ASSERT_EQ(YControlPropertyTable::StartSlot(sameStartA), 12);
    ASSERT_EQ(YControlPropertyTable::StartSlot(sameStartB), 12);

    YControlPropertyTable table;
    // The table stores the addresses of these stack variables as Plain values, so it must not
    // delete them.
    int a = 1, b = 2;
    EXPECT_TRUE(table.Insert(sameStartA, YPropertyKind::Plain, &a));
    EXPECT_TRUE(table.Insert(sameStartB, YPropertyKind::Plain, &b));
    EXPECT_EQ(table.GetSlotIndex(table.Find(sameStartB)), 13);
    EXPECT_EQ(table.Find(sameStartA)->value, &a);
    EXPECT_EQ(table.Find(sameStartB)->value, &b);
    EXPECT_EQ(table.Find(absent), nullptr);
    // Frees slot 12 while the other tag sits in 13. A lookup that took the freed slot for the end
    // of the chain would lose that tag.
    table.Remove(sameStartA);
    EXPECT_EQ(table.Find(sameStartB)->value, &b); // found past the freed slot
}

// The table has 16 slots and does not grow. InsertOwned takes the object over even when it refuses
// it, so the caller has nothing left to free in either case.
TEST(YControlTree, AFullPropertyTableRefusesAndOwnedObjectsDieWithTheControl)
{
    struct Counted : YObject
    {
        explicit Counted(int& deaths) : deaths_(deaths) {}
        // Counts through a reference, so the total can still be read after the control and its
        // objects are gone.
        ~Counted() override { ++deaths_; }
        int& deaths_;
    };
    int deaths = 0;
    {
        YControl control(nullptr, "C");
        // Tags 0 to 15 have themselves as start slot, so they fill the table without a collision.
        for (uint32_t i = 0; i < 16; ++i)
            ASSERT_TRUE(control.Properties().InsertOwned(i, std::make_unique<Counted>(deaths)));
        EXPECT_FALSE(control.Properties().InsertOwned(100, std::make_unique<Counted>(deaths)));
        EXPECT_EQ(deaths, 1); // the refused object, nothing overwritten
        for (uint32_t i = 0; i < 16; ++i)
            EXPECT_NE(control.Properties().Find(i), nullptr);
    }
    // The refused object and the 16 that died with the control.
    EXPECT_EQ(deaths, 17);
}

// The argument is the index of the first child to delete. From 1 on, A is out of reach, B is kept
// by its flag and C goes.
TEST(YControlTree, PartialDeleteKeepsMarkedChildren)
{
    YControl root(nullptr, "R");
    root.Make<YControl>("A");
    YControl* b = &root.Make<YControl>("B");
    b->EditFlags().keptOnPartialDelete = true;
    root.Make<YControl>("C");
    root.DeleteChildren(1);
    ASSERT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.GetChild(0)->GetIdentifier(), "A");
    EXPECT_EQ(root.GetChild(1)->GetIdentifier(), "B");
    // From index 0 the deletion is not partial, and the flag no longer protects B.
    root.DeleteChildren(0);
    EXPECT_EQ(root.GetChildCount(), 0);
}

// Deletes the children directly and not through the parent, so the child's own destructor has to
// take it out of the list, the layout, the client link and the tab ring.
TEST(YControlTree, DeletingAChildLeavesNoLinkToIt)
{
    YControl root(nullptr, "R");
    YControl* client = &root.Make<YControl>("Client");
    YControl* placed = &root.Make<YControl>("Placed");
    root.SetClientControl(client);
    YLayout* layout = &root.MakeLayout<YLayoutTop>();
    layout->Add(*placed);
    root.BuildTabOrder();
    delete client;
    delete placed;
    EXPECT_EQ(root.GetClientControl(), nullptr);
    EXPECT_EQ(layout->GetControlCount(), 0);
    EXPECT_EQ(root.GetChildCount(), 0);
    // With nobody else left in the ring, root is its own neighbour.
    EXPECT_EQ(root.GetNextInTabRing(), &root);
}

// Deleting a control's children first (as a widget's teardown does) must
// not leave its ring neighbours pointing at it once it is deleted.
TEST(YControlTree, DeletingChildrenThenTheControlKeepsTheTabRingWhole)
{
    YControl root(nullptr, "R");
    YControl* a = &root.Make<YControl>("A");
    a->Make<YControl>("A1");
    YControl* b = &root.Make<YControl>("B");
    // The ring is now R, A, A1, B. Deleting A1 must leave R, A, B, and deleting A after that must
    // leave R and B linked in both directions.
    root.BuildTabOrder();
    a->DeleteChildren(0);
    delete a;
    EXPECT_EQ(root.GetNextInTabRing(), b);
    EXPECT_EQ(b->GetNextInTabRing(), &root);
    EXPECT_EQ(root.GetPreviousInTabRing(), b);
    EXPECT_EQ(b->GetPreviousInTabRing(), &root);
}

// A child that notes, as it dies, its number and how many controls its
// parent still lists.
class DyingChild : public YControl
{
public:
    // Passing the parent to the base constructor adds the child to the parent's list, which makes
    // the parent its owner; the test can therefore create it with a bare new.
    DyingChild(YControl* parent, int number, std::vector<std::pair<int, int32_t>>& deaths)
        : YControl(parent, "Child"), number_(number), deaths_(deaths)
    {
    }
    // Relies on the parent link still being set while the child dies, although the parent has
    // already emptied its list.
    ~DyingChild() override { deaths_.emplace_back(number_, GetParent()->GetChildCount()); }

private:
    int number_;
    std::vector<std::pair<int, int32_t>>& deaths_;
};

// A dying control's children leave its list together and die in their
// order, so none of them walks the siblings still to die: teardown is linear
// in their number (a hundred thousand children used to take seconds).
TEST(YControlTree, ChildrenDieInTheirOrderWithNoSiblingLeftToWalk)
{
    // Declared outside the scope of root, because the children write to it while root is being
    // destroyed.
    std::vector<std::pair<int, int32_t>> deaths;
    {
        YControl root(nullptr, "R");
        for (int i = 0; i < 5; ++i)
            new DyingChild(&root, i, deaths);
        // Puts the children into the ring as well, so that teardown is checked with those links in
        // place.
        root.BuildTabOrder();
    }
    // Pairs of child number and remaining count. Had the children left the list one at a time, the
    // first pair would not hold a 0.
    const std::vector<std::pair<int, int32_t>> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    EXPECT_EQ(deaths, expected);
}

// Pre-order puts a control before its children and its whole subtree before the next sibling, so
// A1 comes between A and B.
TEST(YControlTree, TheTabRingIsAPreOrderWalk)
{
    YControl root(nullptr, "R");
    YControl* a = &root.Make<YControl>("A");
    YControl* a1 = &a->Make<YControl>("A1");
    YControl* b = &root.Make<YControl>("B");
    root.BuildTabOrder();
    std::string order;
    const YControl* c = &root;
    // The ring has no end marker. The walk starts at root and stops when it comes back there, so
    // the test of the condition has to follow the first step.
    do
    {
        order += c->GetIdentifier().ToStdString() + " ";
        c = c->GetNextInTabRing();
    } while (c != &root);
    EXPECT_EQ(order, "R A A1 B ");
    EXPECT_EQ(root.GetPreviousInTabRing(), b);
    EXPECT_EQ(a1->GetPreviousInTabRing(), a);
}

// The result tells whether the pending rectangle changed. A new control has none, so the first one
// is taken over as it is, even with its right edge left of its left edge.
TEST(YControlTree, PendingPaintRectangleGrowsFromAnInvalidOne)
{
    YControl control(nullptr, "C");
    EXPECT_TRUE(control.ExtendPendingPaintRect(YRect{10, 10, 5, 5}));
    EXPECT_EQ(control.Invalidation().dirtyRect, (YRect{10, 10, 5, 5}));
    EXPECT_TRUE(control.Invalidation().dirty);
    EXPECT_TRUE(control.ExtendPendingPaintRect(YRect{0, 0, 20, 20}));
    EXPECT_EQ(control.Invalidation().dirtyRect, (YRect{0, 0, 20, 20}));
    // Lies inside the pending rectangle and so changes nothing.
    EXPECT_FALSE(control.ExtendPendingPaintRect(YRect{5, 5, 20, 20}));
    EXPECT_TRUE(control.ExtendPendingPaintRect(YRect{30, 2, 31, 3}));
    // The pending area is one bounding box: joining {0, 0, 20, 20} and {30, 2, 31, 3} also covers
    // the gap between them.
    EXPECT_EQ(control.Invalidation().dirtyRect, (YRect{0, 0, 31, 20}));
}

TEST(YControlTree, CaptionsCompareIgnoringCase)
{
    YControl control(nullptr, "C");
    control.SetCaption("Hello", YCaptionType::Normal);
    // Differs from the present caption in case alone and has the same type, so the call is ignored
    // and the old spelling stays.
    control.SetCaption("HELLO", YCaptionType::Normal);
    EXPECT_EQ(control.GetCaption(), "Hello");
    // The new type makes this a real change, and the new spelling is stored along with it.
    control.SetCaption("HELLO", YCaptionType::Small);
    EXPECT_EQ(control.GetCaption(), "HELLO");
    EXPECT_EQ(control.GetCaptionType(), YCaptionType::Small);
}

TEST(YControlTree, EnablingPassesToTheLinkedControls)
{
    YControl root(nullptr, "R");
    YControl* a = &root.Make<YControl>("A");
    YControl* b = &root.Make<YControl>("B");
    a->SetLinkedControl(b);
    b->SetLinkedControl(a); // a ring ends where nothing changes
    // Disabling a disables b, which turns back to a, finds it already disabled and stops. Without
    // that stop the two would call each other forever.
    a->SetEnabled(false);
    EXPECT_FALSE(b->Flags().enabled);
    b->SetEnabled(true);
    EXPECT_TRUE(a->Flags().enabled);
}

// An owner keeps a link to an owned window but does not delete it. Here the owned one stands on
// the stack, and its link back must be cleared when the owner dies.
TEST(YControlTree, OwnedWindowsOutliveTheirOwner)
{
    auto owner = std::make_unique<YControl>(nullptr, "Owner");
    YControl owned(nullptr, "Owned");
    owner->AddOwnedWindow(&owned);
    EXPECT_EQ(owned.GetOwnerWindow(), owner.get());
    owner.reset();
    EXPECT_EQ(owned.GetOwnerWindow(), nullptr);
}

TEST(YControlTree, MovingChildrenTakesLayoutsAndTheClientControl)
{
    YControl from(nullptr, "From");
    YControl to(nullptr, "To");
    to.Make<YControl>("Old");
    YControl* a = &from.Make<YControl>("A");
    YControl* b = &a->Make<YControl>("B");
    from.SetClientControl(a);
    from.MakeLayout<YLayoutLeft>();
    // Called with false, the move replaces what the target had: Old is gone afterwards and A is
    // its one child.
    from.MoveChildrenTo(&to, false);
    EXPECT_EQ(from.GetChildCount(), 0);
    EXPECT_EQ(from.GetLayoutCount(), 0);
    EXPECT_EQ(from.GetClientControl(), nullptr);
    ASSERT_EQ(to.GetChildCount(), 1);
    EXPECT_EQ(to.GetChild(0), a);
    EXPECT_EQ(to.GetClientControl(), a);
    EXPECT_EQ(to.GetLayoutCount(), 1);
    EXPECT_EQ(a->GetParent(), &to);
    // B did not move itself, but its root has to follow its parent into the new tree.
    EXPECT_EQ(b->GetRoot(), &to);
}

class CountingControl : public YControl
{
public:
    using YControl::YControl;
    // Counts the call and then lets the base class do the real work, so positions are still
    // computed as usual.
    void UpdatePosition() override
    {
        ++updates;
        YControl::UpdatePosition();
    }
    int updates = 0;
};

// The visible flag is looked at for the children and not for the control the update starts from.
// That is why the hidden control itself is updated in both calls.
TEST(YControlTree, PositionsSkipTheSubtreesOfHiddenChildren)
{
    YControl root(nullptr, "R");
    root.SetSizeValue(YSize{100, 100});
    root.EditFlags().realized = true;
    CountingControl* hidden = &root.Make<CountingControl>("Hidden");
    hidden->EditFlags().visible = false;
    CountingControl* inner = &hidden->Make<CountingControl>("Inner");
    CountingControl* grandchildOfHidden = &inner->Make<CountingControl>("Deep");
    hidden->UpdatePositions();
    EXPECT_EQ(hidden->updates, 1);
    EXPECT_EQ(inner->updates, 1); // visible itself
    EXPECT_EQ(grandchildOfHidden->updates, 1);
    // Cuts off the walk at inner. Deep is still visible by its own flag, but its count stays at 1
    // because its parent is skipped.
    inner->EditFlags().visible = false;
    hidden->UpdatePositions();
    EXPECT_EQ(hidden->updates, 2);
    EXPECT_EQ(inner->updates, 1);
    EXPECT_EQ(grandchildOfHidden->updates, 1);
}

// A visible rectangle is given in the control's own coordinates, with inclusive corners. The child
// starts at (90, 70) in a parent of 100 by 80, so 10 by 10 of its 20 by 20 remain: {0, 0, 9, 9}.
TEST(YControlTree, VisibleRectanglesAreClippedByTheParents)
{
    YControl root(nullptr, "R");
    root.SetSizeValue(YSize{100, 80});
    root.EditFlags().realized = true;
    YControl* child = &root.Make<YControl>("C");
    child->SetPosition(YPoint{90, 70});
    child->SetSizeValue(YSize{20, 20});
    YControl* overlay = &root.Make<YControl>("O");
    // The flag does not exempt the control from clipping. Starting at -5, it loses its first 5
    // columns and rows, which leaves {5, 5, 9, 9}.
    overlay->EditFlags().overlayControl = true;
    overlay->SetPosition(YPoint{-5, -5});
    overlay->SetSizeValue(YSize{10, 10});
    root.UpdatePositions();
    EXPECT_EQ(root.GetVisibleRect(), (YRect{0, 0, 99, 79}));
    EXPECT_EQ(child->GetVisibleRect(), (YRect{0, 0, 9, 9}));
    EXPECT_EQ(child->GetWindowOrigin(), (YPoint{90, 70}));
    EXPECT_EQ(overlay->GetVisibleRect(), (YRect{5, 5, 9, 9}));
    // The point is in window coordinates: x 95 is 5 within the child, while x 89 lies just left of
    // it.
    EXPECT_TRUE(child->ContainsPoint(YPoint{95, 75}));
    EXPECT_FALSE(child->ContainsPoint(YPoint{89, 75}));
}

TEST(YControlTree, ChangeNotificationsCarryTheSenderAndSurviveFailingHandlers)
{
    struct Listener : YEventTarget
    {
        void OnChange(const YOnNotifyParams& params)
        {
            senders.push_back(params.value);
            // Thrown after the sender has been noted. ExecuteOnChange must swallow it, or the test
            // would end there.
            throw YException(YString(), "handler failed", 0);
        }
        std::vector<int64_t> senders;
    } listener;
    YControl control(nullptr, "C");
    control.ExecuteOnChange(); // no handler: nothing
    control.GetChangeEvent().AddHandler(&listener, &Listener::OnChange);
    control.ExecuteOnChange();
    // The value a handler receives is the address of the control that changed, as an integer.
    EXPECT_EQ(listener.senders, std::vector<int64_t>{intptr_t(&control)});
}
// Raising an event must not create the event storage; asking for an event in order to add a
// handler does. This keeps controls that nobody listens to small.
TEST(YControlTree, EventsAndPropertiesAreMadeOnFirstUse)
{
    YControl root(nullptr, "Root");
    YControl& control = root.Make<YControl>("C");
    // Raising events nobody reached makes nothing.
    control.ExecuteOnChange();
    control.FireNotify();
    // Without a handler the answer is false.
    EXPECT_FALSE(control.OnClose());
    EXPECT_EQ(control.GetEventsIfMade(), nullptr);
    EXPECT_EQ(control.Properties().Find(MakePropertyTag("TEST")), nullptr);

    struct Listener : YEventTarget
    {
        void OnChange(const YOnNotifyParams&) { ++changes; }
        int changes = 0;
    } listener;
    control.GetChangeEvent().AddHandler(&listener, &Listener::OnChange);
    ASSERT_NE(control.GetEventsIfMade(), nullptr);
    control.ExecuteOnChange();
    EXPECT_EQ(listener.changes, 1);
    ASSERT_TRUE(control.Properties().Insert(MakePropertyTag("TEST"), YPropertyKind::Plain, &listener));
    EXPECT_EQ(control.Properties().Find(MakePropertyTag("TEST"))->value, &listener);
}

// The handle and the parent can both delete the child. Whichever comes first has to inform the
// other, or the child would be deleted twice.
TEST(YControlTree, ChildHandlesMakeAndDeleteTheirChildOnce)
{
    YControl root(nullptr, "Root");
    {
        YChild<YControl> named(root, "Named");
        EXPECT_EQ(named->GetParent(), &root);
        EXPECT_EQ(root.GetChild(0), named.Get());
    }
    EXPECT_EQ(root.GetChildCount(), 0); // gone with its handle

    YChild<YControl> later;
    EXPECT_FALSE(later);
    later.Make(root, "Later");
    root.Make<YControl>("Unnamed");
    EXPECT_EQ(root.GetChildCount(), 2);
    // The parent deletes it first: the handle turns empty and deletes nothing.
    root.DeleteChildren(0);
    EXPECT_FALSE(later);
    // Resetting a handle whose child is already gone must do nothing.
    later.Reset();
    EXPECT_EQ(root.GetChildCount(), 0);
}

// A value a composite keeps, which says when it died.
struct KeptValue
{
    explicit KeptValue(bool& died) : died(died) {}
    ~KeptValue() { died = true; }
    // Refers to a flag of the test, so the flag can still be read after this value has died.
    bool& died;
};

// A child showing a composite's value: it notes whether the value was
// already dead when the child died.
class ValueView : public YControl
{
public:
    ValueView(YControl* parent, const bool& valueDied, bool& sawDeadValue)
        : YControl(parent, "View"), valueDied_(valueDied), sawDeadValue_(sawDeadValue)
    {
    }
    ~ValueView() override { sawDeadValue_ = valueDied_; }

private:
    // Refers to the test's flag and not to the value itself, so the destructor may read it even
    // when the value is already dead.
    const bool& valueDied_;
    bool& sawDeadValue_;
};

// The parameter chooses how the view is made: through the handle member, or as a child that nobody
// but the parent refers to. In the second case the handle stays empty.
template <bool Named>
class Composite : public YControl
{
public:
    Composite(bool& valueDied, bool& sawDeadValue) : YControl(nullptr, "Composite"), value_(valueDied)
    {
        if constexpr (Named)
            named_.Make(*this, value_.died, sawDeadValue);
        else
            Make<ValueView>(value_.died, sawDeadValue);
    }

private:
    // The order of these two members is what the test is about. Members die in reverse order, so
    // the handle deletes its view while the value is still alive. Swapped, the view would outlive
    // the value.
    KeptValue value_;
    YChild<ValueView> named_;
};

TEST(YControlTree, ChildrenDeclaredAfterTheValuesDieBeforeThem)
{
    // The named child's handle dies before the value it shows; a child
    // nobody names is deleted by the base class, after the composite's
    // members are gone.
    for (const bool named : {true, false})
    {
        // Made anew in each round and declared before the composite, because both are written
        // while it is being destroyed.
        bool valueDied = false;
        bool sawDeadValue = false;
        if (named)
            std::make_unique<Composite<true>>(valueDied, sawDeadValue).reset();
        else
            std::make_unique<Composite<false>>(valueDied, sawDeadValue).reset();
        EXPECT_TRUE(valueDied);
        // The named view must find the value alive, the unnamed one must find it dead.
        EXPECT_EQ(sawDeadValue, !named) << named;
    }
}
} // namespace
