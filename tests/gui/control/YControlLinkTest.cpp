// Links between controls (linked control, collapse ring, owner window,
// focus, hover and capture chains, default-message receivers): deleting
// either end leaves no pointer into freed memory, and what is left works.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gui/control/YControlLink.h"
#include "tests/gui/control/ControlWindowTestSupport.h"

namespace
{
// Where the two ends of a link live.
enum class Ends
{
    Siblings,    // both children of the window
    ParentChild, // the holder is the target's parent
    Windows,     // two roots of their own
};

// One row of the table that both deletion tests run through. A new kind of link needs only a row
// here to be tested from both ends.
struct LinkKind
{
    const char* name;
    Ends ends;
    std::function<void(YControl& holder, YControl& target)> link;
    // Whether the holder still reaches a target.
    std::function<bool(YControl& holder)> linked;
    // Works through the link.
    std::function<void(YControl& holder)> use;
};

class ControlLinks : public ControlWindowTest
{
protected:
    // The raw pointers are set for every kind, the owning ones only for separate windows;
    // otherwise the window's tree owns both ends. Delete does not clear the raw pointers, so they
    // must not be used once their control is gone.
    struct Pair
    {
        std::unique_ptr<YControl> ownedHolder; // roots only
        std::unique_ptr<YControl> ownedTarget;
        YControl* holder = nullptr;
        YControl* target = nullptr;
    };

    Pair Build(Ends ends)
    {
        Pair pair;
        const YRect rect{10, 10, 59, 29};
        if (ends == Ends::Windows)
        {
            pair.ownedHolder = std::make_unique<ProbeControl>(nullptr, "Holder", rect);
            pair.ownedTarget = std::make_unique<ProbeControl>(nullptr, "Target", rect);
            pair.holder = pair.ownedHolder.get();
            pair.target = pair.ownedTarget.get();
            return pair;
        }
        pair.holder = &root_->Make<ProbeControl>("Holder", rect);
        // For ParentChild the target goes inside the holder, which means that deleting the holder
        // deletes the target with it.
        YControl& targetParent = ends == Ends::ParentChild ? *pair.holder : *root_;
        pair.target = &targetParent.Make<ProbeControl>("Target", YRect{0, 0, 19, 9});
        return pair;
    }
    // An end held by a unique_ptr has to be released through it, or it would be deleted a second
    // time when the pair goes. A control in the tree is deleted directly and leaves its parent on
    // its own.
    static void Delete(Pair& pair, YControl* end)
    {
        if (end == pair.ownedHolder.get())
            pair.ownedHolder.reset();
        else if (end == pair.ownedTarget.get())
            pair.ownedTarget.reset();
        else
            delete end;
    }
    // Routes the messages that walk the window's chains.
    void Exercise()
    {
        // The point lies inside the holder at (10, 10) to (59, 29), and also inside a target
        // nested in it, so the hover path leads through whichever ends are still alive.
        Mouse(YMessageKind::MouseMove, YPoint{20, 15});
        Stroke(YKeyCode::Return);
        Stroke(YKeyCode::Tab);
    }

    // Each row makes the link through the public calls of YControl and gives a way to use it that
    // is still valid after the target has died.
    static std::vector<LinkKind> Kinds()
    {
        return {
            {"linked control", Ends::Siblings, [](YControl& h, YControl& t) { h.SetLinkedControl(&t); },
             [](YControl& h) { return h.GetLinkedControl() != nullptr; },
             [](YControl& h)
             {
                 // Both calls pass the new state on to the linked control, so a stale pointer
                 // would be followed here.
                 h.SetEnabled(false);
                 h.SetVisible(false);
             }},
            {"collapse ring", Ends::Siblings,
             [](YControl& h, YControl& t)
             {
                 // The two controls point at each other, so whichever is deleted has to be cleared
                 // from the other one.
                 h.SetCollapseLink(&t);
                 t.SetCollapseLink(&h);
             },
             [](YControl& h) { return h.GetCollapseLink() != nullptr; }, [](YControl& h) { h.SetCollapsed(true); }},
            {"owner window", Ends::Windows, [](YControl& h, YControl& t) { h.SetOwnerWindow(&t); },
             [](YControl& h) { return h.GetOwnerWindow() != nullptr; },
             [](YControl& h)
             {
                 h.CanMinimize();
                 // Letting go of the owner also has to work when the owner is already gone.
                 h.SetOwnerWindow(nullptr);
             }},
            {"focus", Ends::ParentChild, [](YControl&, YControl& t) { t.SetFocus(); },
             [](YControl& h) { return h.GetFocusPathChild() != nullptr || h.GetFocusedControl() != nullptr; },
             [](YControl& h) { h.FocusNext(); }},
            {"hover", Ends::ParentChild, [](YControl& h, YControl& t) { h.SetHoverChild(&t); },
             [](YControl& h) { return h.GetHoverChild() != nullptr; }, [](YControl& h) { h.SetHoverChild(nullptr); }},
            {"capture", Ends::ParentChild, [](YControl&, YControl& t) { t.CaptureMouse(); },
             [](YControl& h) { return h.GetCapturePathChild() != nullptr; }, [](YControl& h) { h.ReleaseMouse(); }},
            {"default receiver", Ends::Siblings, [](YControl& h, YControl& t) { h.AddDefaultMessageReceiver(&t); },
             [](YControl& h) { return h.GetDefaultMessageReceiverCount() > 0; }, [](YControl&) {}},
        };
    }
};

TEST_F(ControlLinks, DeletingTheTargetClearsTheLinkAndTheHolderStillWorks)
{
    Show();
    for (const LinkKind& kind : Kinds())
    {
        Pair pair = Build(kind.ends);
        kind.link(*pair.holder, *pair.target);
        // Shows that the link really existed, since otherwise the check after the deletion would
        // pass for a link that was never made.
        ASSERT_TRUE(kind.linked(*pair.holder)) << kind.name;
        Delete(pair, pair.target);
        EXPECT_FALSE(kind.linked(*pair.holder)) << kind.name;
        // Goes through the link after the target's death, and the messages that follow walk the
        // window's own chains as well.
        kind.use(*pair.holder);
        Exercise();
        // Removes the holder too, so the next kind starts with a window that has no leftovers.
        Delete(pair, pair.holder);
    }
}

TEST_F(ControlLinks, DeletingTheHolderLeavesTheTargetFreeToDie)
{
    Show();
    for (const LinkKind& kind : Kinds())
    {
        Pair pair = Build(kind.ends);
        kind.link(*pair.holder, *pair.target);
        // When this is true the target is already freed after the next line, and pair.target may
        // no longer be touched.
        const bool targetDiesWithHolder = kind.ends == Ends::ParentChild;
        Delete(pair, pair.holder);
        Exercise();
        if (!targetDiesWithHolder)
        {
            // These calls follow the linked control and the collapse ring from the target's side,
            // where a pointer back to the dead holder would show.
            pair.target->SetEnabled(false);
            pair.target->SetCollapsed(true);
            Delete(pair, pair.target);
        }
        Exercise();
    }
}

TEST(ControlLink, ManyLinksToOneTargetEachLetGoAlone)
{
    auto target = std::make_unique<YControl>(nullptr, "Target");
    YControl other(nullptr, "Other");
    // On the heap so that it can be ended before the others, while its target is still alive.
    auto first = std::make_unique<YControlLink>(target.get());
    YControlLink second(target.get());
    // Starts out empty and is attached by assignment, so that way of joining the target's chain is
    // covered too.
    YControlLinkTo<YControl> third;
    third = target.get();
    first.reset(); // leaves the middle of the target's chain
    // Moves the link from the first target's chain to that of the other control, so the first
    // target's death must not clear it.
    second = &other;
    EXPECT_EQ(second.Get(), &other);
    EXPECT_EQ(third.Get(), target.get());
    // Clears each link that is still attached, which now is only the third.
    target.reset();
    EXPECT_EQ(third.Get(), nullptr);
    EXPECT_EQ(second.Get(), &other);
}

// The smallest program that once wrote into freed memory.
TEST(ControlLink, ALinkedControlThatDiedIsNotDisabled)
{
    YControl root(nullptr, "Root");
    YControl& a = root.Make<YControl>("A");
    a.SetLinkedControl(&root.Make<YControl>("B"));
    // Deletes B while A still links to it. B's destructor has to clear that link, because the next
    // line would otherwise pass the disabling on to freed memory.
    delete a.GetLinkedControl();
    a.SetEnabled(false);
    EXPECT_EQ(a.GetLinkedControl(), nullptr);
}
} // namespace
