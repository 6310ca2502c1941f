// Input injected with XTest (and XDND messages of a test source) reaches the
// windows as the editor view's message records.
#include <string>
#include <vector>

#include "gui/control/content/YTimer.h"
#include "gui/window/x11/YX11Window.h"
#include "tests/gui/window/x11/X11TestSupport.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
// Injects pointer, key and drag events through a client connection and checks the message records
// that the window system under test hands to its windows. Xlib only queues the injected events, so
// a test sends them, calls Deliver to let the system process them, then reads the result with
// Take, which also empties the record for the next step. SetUp leaves one recording window shown
// with the pointer at (50, 40) inside it, and later steps build on the pointer position that
// earlier ones left. DragSource plays the other end of a file drop, and Deadline keeps a modal
// loop from hanging the test.
class X11Input : public X11Test
{
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before anything uses the display.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Characters are refused, so that their key messages follow.
        window_.answer = [](const YControlMessage& m) { return m.kind == YMessageKind::Character ? 0 : 1; };
        OpenWindow(window_, kOrigin, YSize{200, 150});
        ShowAndWait(window_);
        MoveTo(YPoint{50, 40});
    }
    void TearDown() override
    {
        // The display may be null after a skipped SetUp. The lock is state of the server, not of
        // this connection, so left on it would change the keypad for later tests.
        if (display_)
            SetNumLock(false);
        X11Test::TearDown();
    }

    // Takes a point relative to the window's origin; XTest wants root coordinates, so (50, 40)
    // becomes (150, 140). Unlike Button and Key it delivers at once, which also delivers whatever
    // was queued before it.
    void MoveTo(YPoint point)
    {
        XTestFakeMotionEvent(display_, -1, kOrigin.x + point.x, kOrigin.y + point.y, CurrentTime);
        Deliver();
    }
    // The last argument of the XTest calls is a delay in milliseconds, and CurrentTime is 0, so
    // events follow each other without a pause.
    void Button(unsigned int button, bool press) { XTestFakeButtonEvent(display_, button, press, CurrentTime); }
    void Click(unsigned int button)
    {
        Button(button, true);
        Button(button, false);
    }
    // The keysym only selects a physical key. What that key produces depends on the modifiers in
    // force, so Shift, Control and Num Lock must be set separately.
    void Key(KeySym keysym, bool press)
    {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), press, CurrentTime);
    }
    void Type(KeySym keysym)
    {
        Key(keysym, true);
        Key(keysym, false);
    }
    void SetNumLock(bool on)
    {
        const unsigned int mask = XkbKeysymToModifiers(display_, XK_Num_Lock);
        // The mask limits the change to Num Lock's own modifier; other locks keep their state. The
        // values argument sets it with the same mask and clears it with 0.
        XkbLockModifiers(display_, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(display_, False);
    }
    // Lets the system handle what the test sent.
    void Deliver()
    {
        Settle();
        RunFor(30);
    }
    // The key, character and mouse messages sent to the window since the last call.
    std::vector<YControlMessage> Take(std::initializer_list<YMessageKind> kinds)
    {
        std::vector<YControlMessage> taken;
        for (const YControlMessage& m : SentTo(window_))
            for (YMessageKind k : kinds)
                if (m.kind == k)
                    taken.push_back(m);
        // Drops the messages of other kinds too, so anything else needed from this step must be
        // read before Take.
        ClearSent();
        return taken;
    }

    static constexpr YPoint kOrigin{100, 100};
    X11RecordingWindow window_{"Input"};
};

// One expected record. Mouse messages are compared with key and character 0.
struct Expected
{
    YMessageKind kind;
    uint32_t key;
    char16_t character;
    uint8_t modifiers;
};

void ExpectMessages(const std::vector<YControlMessage>& got, const std::vector<Expected>& expected, const char* what)
{
    // A fatal failure leaves only this helper, which keeps the indexing below in range; the
    // calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].kind, expected[i].kind) << what << " #" << i;
        EXPECT_EQ(got[i].key, expected[i].key) << what << " #" << i;
        EXPECT_EQ(got[i].character, expected[i].character) << what << " #" << i;
        EXPECT_EQ(got[i].modifiers, expected[i].modifiers) << what << " #" << i;
    }
}

constexpr auto kKeyDown = YMessageKind::KeyDown;
constexpr auto kKeyUp = YMessageKind::KeyUp;
constexpr auto kCharacter = YMessageKind::Character;

TEST_F(X11Input, KeysArriveByTheViewsTable)
{
    // With Num Lock on, the key yields the character 5. The window answers 0 to it, so the key
    // messages with code 261 come after the character.
    SetNumLock(true);
    Type(XK_KP_5);
    Deliver();
    ExpectMessages(Take({kKeyDown, kKeyUp, kCharacter}),
                   {{kCharacter, 0, u'5', 0}, {kKeyDown, 261, 0, 0}, {kKeyUp, 261, 0, 0}}, "keypad 5");
    SetNumLock(false);

    // Ctrl-A gives no character, only key 65 with the Control bit 0x10. The Control key itself
    // adds no message of these kinds.
    Key(XK_Control_L, true);
    Type(XK_a);
    Key(XK_Control_L, false);
    Deliver();
    ExpectMessages(Take({kKeyDown, kKeyUp, kCharacter}), {{kKeyDown, 65, 0, 0x10}, {kKeyUp, 65, 0, 0x10}}, "Ctrl-A");

    // Tab arrives as character 9 first and, once refused, as key 9, with the Shift bit 0x40
    // throughout.
    Key(XK_Shift_L, true);
    Type(XK_Tab);
    Key(XK_Shift_L, false);
    Deliver();
    ExpectMessages(Take({kKeyDown, kKeyUp, kCharacter}),
                   {{kCharacter, 0, 9, 0x40}, {kKeyDown, 9, 0, 0x40}, {kKeyUp, 9, 0, 0x40}}, "Shift-Tab");

    Type(XK_F3);
    Type(XK_Left);
    Deliver();
    ExpectMessages(Take({kKeyDown, kKeyUp, kCharacter}),
                   {{kKeyDown, 302, 0, 0}, {kKeyUp, 302, 0, 0}, {kKeyDown, 28, 0, 0}, {kKeyUp, 28, 0, 0}},
                   "F3 and left");
}

TEST_F(X11Input, WheelButtonsAreStepsAndQuickClicksAreDoubleClicks)
{
    ClearSent();
    // Each click is a press and a release, yet only one wheel message per click is expected. Its
    // position is where SetUp left the pointer.
    Click(Button4);
    Click(Button5);
    Deliver();
    const std::vector<YControlMessage> wheel = Take({YMessageKind::Wheel});
    ASSERT_EQ(wheel.size(), 2u);
    EXPECT_EQ(wheel[0].wheel, 120);
    EXPECT_EQ(wheel[1].wheel, -120);
    EXPECT_EQ(wheel[0].x, 50);
    EXPECT_EQ(wheel[0].y, 40);

    // With auto this is a std::initializer_list, the type Take expects, and its array lives as
    // long as the variable.
    const auto buttons = {YMessageKind::LeftDown,   YMessageKind::LeftUp,           YMessageKind::LeftDoubleClick,
                          YMessageKind::RightDown,  YMessageKind::RightUp,          YMessageKind::RightDoubleClick,
                          YMessageKind::MiddleDown, YMessageKind::MiddleDoubleClick};
    // The second press is expected as a double click in place of another LeftDown. The button bit
    // 0x01 is set on presses and gone on releases.
    Click(Button1);
    Click(Button1);
    Deliver();
    ExpectMessages(Take(buttons),
                   {{YMessageKind::LeftDown, 0, 0, 0x01},
                    {YMessageKind::LeftUp, 0, 0, 0},
                    {YMessageKind::LeftDoubleClick, 0, 0, 0x01},
                    {YMessageKind::LeftUp, 0, 0, 0}},
                   "double click");

    // Far apart in place: two single clicks; a Ctrl-click stays a left click.
    MoveTo(YPoint{60, 40});
    Click(Button3);
    MoveTo(YPoint{90, 70});
    // Control adds 0x10, so the press carries 0x10 | 0x01 = 0x11 and the release, with the button
    // no longer counted, 0x10.
    Key(XK_Control_L, true);
    Click(Button1);
    Key(XK_Control_L, false);
    Deliver();
    ExpectMessages(Take(buttons),
                   {{YMessageKind::RightDown, 0, 0, 0x04},
                    {YMessageKind::RightUp, 0, 0, 0},
                    {YMessageKind::LeftDown, 0, 0, 0x11},
                    {YMessageKind::LeftUp, 0, 0, 0x10}},
                   "single clicks");

    // Moving with the button held reports the button.
    Button(Button1, true);
    // MoveTo delivers by itself, so the motion is handled while the button is still down. The
    // number of moves is left open; only the last is checked.
    MoveTo(YPoint{95, 72});
    Button(Button1, false);
    Deliver();
    const std::vector<YControlMessage> moves = Take({YMessageKind::MouseMove});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().x, 95);
    EXPECT_EQ(moves.back().modifiers, YModifier::LeftButton);
}

// Ends a modal loop that would otherwise never end.
class Deadline final : public YTimer
{
public:
    Deadline(YWindowSystem& system, YControl& window) : system_(system), window_(window) {}
    // Ends the loop with choice 0, whereas the test expects YModalValue::Cancel from the outside
    // click.
    void OnTimer() override { system_.EndModal(window_, ModalChoice(0)); }

private:
    YWindowSystem& system_;
    YControl& window_;
};

TEST_F(X11Input, AModalWindowBlocksItsOwnerAndClosesOnAClickOutside)
{
    X11RecordingWindow dialog("Dialog");
    OpenWindow(dialog, YPoint{400, 100}, YSize{100, 80});
    window_.AddOwnedWindow(&dialog);
    ShowAndWait(dialog);
    // The flags are set by hand instead of through RunModal, which would not return until the loop
    // ends, so blocking can be checked step by step.
    dialog.EditFlags().modal = true;
    dialog.EditFlags().shown = true;
    ClearSent();

    // Both points lie on the owner, away from the dialog at x 400, and differ from the last
    // position, so there is real motion to block.
    MoveTo(YPoint{20, 20});
    MoveTo(YPoint{30, 25});
    EXPECT_TRUE(Take({YMessageKind::MouseMove}).empty());
    Click(Button1);
    Deliver();
    // Copied before the next line, because Take clears the record.
    const std::vector<YControlMessage> toDialog = SentTo(dialog);
    EXPECT_TRUE(Take({YMessageKind::LeftDown}).empty());
    ASSERT_FALSE(toDialog.empty());
    EXPECT_EQ(toDialog.back().kind, YMessageKind::Activation);
    EXPECT_EQ(toDialog.back().flag, 1);

    // Running modally and closing on outside clicks: a click on the owner
    // ends the loop with 2.
    dialog.EditFlags().closeWhenInactive = true;
    // Must be sent before RunModal, which holds this thread until the loop ends. XSync makes sure
    // the server has processed the click by then.
    Click(Button1);
    XSync(display_, False);
    Deadline deadline(*system_, dialog);
    deadline.Start(5000);
    system_->RunModal(dialog);
    EXPECT_EQ(dialog.GetModalResult(), YModalValue::Cancel);
    EXPECT_FALSE(system_->IsWindowVisible(dialog));
}

// The source side of XDND, played by the test's connection.
class DragSource
{
public:
    DragSource(Display* display, std::string data, bool provide)
        : display_(display), data_(std::move(data)), provide_(provide)
    {
        // The window is never mapped; it serves as the source's identity and as owner of the
        // selection from which the target fetches the data.
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, Intern("XdndSelection"), window_, CurrentTime);
    }
    ~DragSource() { XDestroyWindow(display_, window_); }

    Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }
    void Send(unsigned long target, const char* type, long l1, long l2, long l3, long l4)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = Intern(type);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(window_);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        // With an empty event mask the server delivers to the client that created the target
        // window.
        XSendEvent(display_, target, False, NoEventMask, &event);
        XSync(display_, False);
    }
    // Answers the target; true once it finished the drop.
    bool Poll()
    {
        // XPending does not block, so this can be called repeatedly from a RunUntil predicate
        // while the target works. Other events on this connection are read and discarded, and the
        // flags stay set once true, hence a new source per drop.
        while (XPending(display_) > 0)
        {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == Intern("XdndStatus"))
                statusAccepted = (event.xclient.data.l[1] & 1) != 0;
            else if (event.type == ClientMessage && event.xclient.message_type == Intern("XdndFinished"))
            {
                finished = true;
                finishedAccepted = (event.xclient.data.l[1] & 1) != 0;
            }
            else if (event.type == SelectionRequest)
                Answer(event.xselectionrequest);
        }
        return finished;
    }

    bool statusAccepted = false;
    bool finished = false;
    bool finishedAccepted = false;

private:
    void Answer(const XSelectionRequestEvent& request)
    {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // None tells the requestor that the conversion was refused; it stays so unless the data is
        // written below.
        reply.xselection.property = None;
        if (provide_ && request.target == Intern("text/uri-list"))
        {
            // The property has to be filled before the notification goes out, since that is the
            // requestor's cue to read it.
            XChangeProperty(display_, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data_.data()), int(data_.size()));
            reply.xselection.property = request.property;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
        XSync(display_, False);
    }

    Display* display_;
    Window window_ = 0;
    std::string data_;
    bool provide_;
};

TEST_F(X11Input, FilesDroppedByXdndReachTheWindow)
{
    X11RecordingWindow target("Target");
    target.EditFlags().acceptsFiles = true;
    OpenWindow(target, YPoint{300, 300}, YSize{100, 100});
    ShowAndWait(target);
    const unsigned long view = system_->GetViewWindowId(target);
    AlertRecorder alerts;
    for (const bool provide : {true, false})
    {
        // The first round leaves two paths here, which would spoil the check for an empty list in
        // the second.
        target.droppedFiles.clear();
        // Only the file entries should survive: the # line and the http address are dropped, and
        // %20 becomes a space.
        DragSource source(
            display_, "# two files\r\nfile:///tmp/a%20b.txt\r\nhttp://example.invalid/x\r\nfile:///tmp/c\r\n", provide);
        // Version 5 goes in the top byte. The clear low bit says that the offered types fit in the
        // message itself, here just one.
        source.Send(view, "XdndEnter", 5L << 24, long(source.Intern("text/uri-list")), 0, 0);
        // Root coordinates packed as x in the high and y in the low 16 bits: (320, 330) is (20,
        // 30) inside the target. The drop follows only after this position was accepted.
        source.Send(view, "XdndPosition", 0, (320L << 16) | 330L, CurrentTime, long(source.Intern("XdndActionCopy")));
        ASSERT_TRUE(RunUntil(
            [&]
            {
                source.Poll();
                return source.statusAccepted;
            }));
        source.Send(view, "XdndDrop", 0, CurrentTime, 0, 0);
        ASSERT_TRUE(RunUntil([&] { return source.Poll(); }));
        if (provide)
        {
            EXPECT_TRUE(source.finishedAccepted);
            EXPECT_EQ(target.droppedFiles, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/c"}));
            EXPECT_TRUE(alerts.alerts.empty());
        }
        else
        {
            // The type was offered, so the position was still accepted; the failure appears only
            // when the data is requested after the drop.
            EXPECT_FALSE(source.finishedAccepted);
            EXPECT_TRUE(target.droppedFiles.empty());
            EXPECT_EQ(alerts.alerts, (std::vector<std::string>{"Sorry, the drag & drop operation failed."}));
        }
    }
}
} // namespace
