/*
 * Moves clipboard data between the program and other X clients through the CLIPBOARD selection,
 * using a tiny window of its own as selection owner and as requestor. Copying starts with Clear,
 * which takes the selection, after which flavours are added to item_; other clients' requests then
 * arrive through HandleEvent and are answered from item_. Pasting first tries the local item and
 * otherwise runs Convert, which asks the owner and blocks in WaitForEvent until a reply or a
 * time-out. That wait passes unrelated events of the window to HandleEvent, so item_ and holding_
 * can change during any call that waits.
 */
#include "gui/window/x11/YX11Clipboard.h"

#include <poll.h>

#include <chrono>
#include <cstring>
#include <string>

#include "framework/platform/YClipboardKinds.h"

#include "gui/window/x11/YX11Headers.h"

namespace
{
// Room for the request's header when a whole property goes in one request.
constexpr long kRequestHeaderBytes = 64;
// The most targets of another owner that are looked at.
constexpr unsigned long kMaxTargets = 256;

// Deadlines use the steady clock, so setting the system time neither cuts a wait short nor
// stretches it.
int64_t ClipboardNowMs() noexcept
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The comparison ignores ASCII case, so a text kind spelled in other letter case still takes the
// UTF-8 route.
bool IsTextKind(const YString& flavour)
{
    return flavour.ToLowerASCII() == YString(kClipboardTextKind).ToLowerASCII();
}

// The UTF-16 text (up to its first zero unit) as UTF-8.
std::string TextToUTF8(const YBuffer& utf16)
{
    // One extra zero unit ends the text even when the buffer has no terminator. The division drops
    // an odd last byte: 5 bytes give 2 units plus the zero, and 4 bytes are copied.
    std::vector<YChar> units(size_t(utf16.Size()) / sizeof(YChar) + 1, 0);
    std::memcpy(units.data(), utf16.Bytes(), (units.size() - 1) * sizeof(YChar));
    // The buffer may lend the text's own bytes: the text outlives it.
    const YString text = YString::FromWideText(units.data());
    const YCHARBuffer utf8 = text.ToUTF8(false);
    return std::string(utf8.Data(), size_t(utf8.Count()));
}

// UTF-8 bytes as the clipboard's text: UTF-16 units and a zero unit.
YBuffer TextFromUTF8(const std::vector<unsigned char>& utf8)
{
    const YCHARBuffer bytes(reinterpret_cast<const char*>(utf8.data()), int32_t(utf8.size()));
    // The buffer may lend the text's own units: copied while the text lives.
    const YString text = YString::FromUTF8(bytes);
    const YWCHARBuffer units = text.ToUTF16(true);
    return YBuffer(units.Bytes(), units.Size());
}

struct WindowMatch
{
    YXID window;
};

// Predicate for XCheckIfEvent, which runs it with the display locked, so it must not call Xlib. In
// selection events xany.window overlays the owner (request, clear) or the requestor (notify), so
// one comparison covers them and property events alike.
Bool IsEventOfWindow(Display*, XEvent* event, XPointer match)
{
    return event->xany.window == reinterpret_cast<WindowMatch*>(match)->window ? True : False;
}

// The bytes of a property's items as Xlib hands them out (32-bit items
// are longs in memory).
size_t ItemBytes(int format) noexcept
{
    // Where long has 8 bytes, three 32-bit items take 24 bytes in memory, not 12; sizes computed
    // from the format alone would cut the data short.
    return format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
}
} // namespace

// An item handed in starts as Holding::Earlier: it is offered locally but the selection is not
// claimed for it. The emptiness test must run before item_ takes the contents, so holding_ has to
// be declared ahead of item_. The window is made later, on first need.
YX11Clipboard::YX11Clipboard(std::shared_ptr<YX11Connection> connection, Item earlier)
    : connection_(std::move(connection)), holding_(earlier.empty() ? Holding::Nothing : Holding::Earlier),
      item_(std::move(earlier))
{
    Display* display = connection_->GetDisplay();
    const auto intern = [display](const char* name) { return YXID(XInternAtom(display, name, False)); };
    atoms_.clipboard = intern("CLIPBOARD");
    atoms_.targets = intern("TARGETS");
    atoms_.timestamp = intern("TIMESTAMP");
    atoms_.multiple = intern("MULTIPLE");
    atoms_.incr = intern("INCR");
    atoms_.utf8String = intern("UTF8_STRING");
    atoms_.textPlainUtf8 = intern("text/plain;charset=utf-8");
    atoms_.string = XA_STRING;
    atoms_.transfer = intern("YCLIPBOARD_DATA");
    atoms_.timeProbe = intern("YCLIPBOARD_TIME");
}

YX11Clipboard::~YX11Clipboard()
{
    // The selection goes with its window.
    if (window_ && !connection_->IsBroken())
    {
        XDestroyWindow(connection_->GetDisplay(), window_);
        XFlush(connection_->GetDisplay());
    }
}

// Makes the window on first use and keeps it; after a failure the next call tries again. It has to
// succeed before anything that uses window_, such as ServerTime or Convert.
bool YX11Clipboard::EnsureWindow()
{
    if (connection_->IsBroken())
        return false;
    if (window_)
        return true;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // Both ServerTime and ReadIncrementally wait for PropertyNotify on this window; without this
    // mask they would run into their time-outs.
    attributes.event_mask = PropertyChangeMask;
    YX11ErrorTrap trap(*connection_);
    window_ = XCreateWindow(connection_->GetDisplay(), connection_->GetRootWindow(), -10, -10, 1, 1, 0, 0, InputOnly,
                            CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    // XCreateWindow returns an id even when the server rejects the request, so only the trap tells
    // whether the window exists.
    if (trap.Failed())
        window_ = 0;
    return window_ != 0;
}

// Decides whether item_ is still the clipboard by asking the server, not by trusting holding_. A
// claimed item counts while our window owns the selection; an earlier one counts while nobody
// does. The pointer refers to item_ itself and must not be kept across a wait, which may clear it.
const YX11Clipboard::Item* YX11Clipboard::FindLocalItem()
{
    if (holding_ == Holding::Nothing || connection_->IsBroken())
        return nullptr;
    const Window owner = XGetSelectionOwner(connection_->GetDisplay(), atoms_.clipboard);
    if (holding_ == Holding::Selection ? owner == Window(window_) : owner == kX11None)
        return &item_;
    if (holding_ == Holding::Selection)
    {
        // Another client copied and its notice has not been handled yet.
        holding_ = Holding::Nothing;
        item_.clear();
    }
    return nullptr;
}

YX11Clipboard::Item YX11Clipboard::GetLocalItem()
{
    const Item* item = FindLocalItem();
    return item ? *item : Item();
}

// Appending zero bytes leaves the property's contents alone but still raises PropertyNotify, whose
// time stamp is the result. On a time-out the result is CurrentTime, which is 0. The window must
// exist.
unsigned long YX11Clipboard::ServerTime()
{
    // A property change of our own reports the server's time.
    XChangeProperty(connection_->GetDisplay(), window_, atoms_.timeProbe, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    const bool arrived = WaitForEvent(
        [this](const XEvent& e) { return e.type == PropertyNotify && e.xproperty.atom == Atom(atoms_.timeProbe); },
        event, ClipboardNowMs() + kReplyTimeoutMs);
    return arrived ? event.xproperty.time : CurrentTime;
}

// Takes only events of the clipboard's window out of the queue; those of other windows stay for
// the normal event loop. Events that are not accepted are handled here, so other clients' requests
// are still answered during a paste. The queue is emptied before the deadline is checked, so a
// reply that has already come in is not lost.
bool YX11Clipboard::WaitForEvent(const std::function<bool(const XEvent&)>& accept, XEvent& event, int64_t deadlineMs)
{
    Display* display = connection_->GetDisplay();
    WindowMatch match{window_};
    XFlush(display);
    for (;;)
    {
        while (!connection_->IsBroken() &&
               XCheckIfEvent(display, &event, &IsEventOfWindow, reinterpret_cast<XPointer>(&match)))
        {
            if (accept(event))
                return true;
            HandleEvent(event);
        }
        if (connection_->IsBroken())
            return false;
        const int64_t remaining = deadlineMs - ClipboardNowMs();
        if (remaining <= 0)
            return false;
        XFlush(display);
        // The remaining time is above zero here, so poll cannot wait forever. Input for other
        // windows, or a signal, may wake it early; the loop then looks again with the time that is
        // left.
        pollfd watched{connection_->GetFileDescriptor(), POLLIN, 0};
        if (poll(&watched, 1, int(remaining)) > 0)
            XEventsQueued(display, QueuedAfterReading);
    }
}

// Empties the clipboard and claims it, and must succeed before PutFirstItemFlavour accepts
// anything. The old item is dropped first, so requests that arrive during the wait for the
// server's time are refused rather than given old data.
bool YX11Clipboard::Clear()
{
    item_.clear();
    holding_ = Holding::Nothing;
    if (!EnsureWindow())
        return false;
    Display* display = connection_->GetDisplay();
    ownedSince_ = ServerTime();
    XSetSelectionOwner(display, atoms_.clipboard, window_, ownedSince_);
    // XSetSelectionOwner reports no failure, and the server ignores a claim whose time is older
    // than the last change of owner. Asking who owns the selection is the way to find out.
    if (XGetSelectionOwner(display, atoms_.clipboard) != Window(window_))
        return false;
    holding_ = Holding::Selection;
    return true;
}

// Adds to the item that Clear began. Adding the same flavour twice keeps both entries, and lookups
// find the first.
bool YX11Clipboard::PutFirstItemFlavour(const YString& flavour, const YBuffer& bytes)
{
    if (holding_ != Holding::Selection)
        return false;
    // The caller's bytes may be borrowed: keep a copy of our own.
    item_.emplace_back(flavour, YBuffer(bytes.Bytes(), bytes.Size()));
    return true;
}

// The clipboard counts as one item at most, in however many flavours. Another owner counts as 1
// without being asked what it holds; -1 means the connection is broken.
int32_t YX11Clipboard::CountItems()
{
    if (connection_->IsBroken())
        return -1;
    if (const Item* item = FindLocalItem())
        return item->empty() ? 0 : 1;
    return XGetSelectionOwner(connection_->GetDisplay(), atoms_.clipboard) == kX11None ? 0 : 1;
}

bool YX11Clipboard::GetFirstItemFlavours(YArray<YString>& flavours)
{
    flavours.Clear();
    if (const Item* item = FindLocalItem())
    {
        for (const auto& entry : *item)
            flavours.Add(entry.first);
        return !item->empty();
    }
    if (!EnsureWindow())
        return false;
    std::vector<unsigned char> data;
    int format = 0;
    const Answer answer = Convert(atoms_.targets, data, format);
    if (answer == Answer::Silent)
        return false;
    if (answer == Answer::Refused || format != 32)
    {
        // An owner that lists nothing may still give text.
        flavours.Add(YString(kClipboardTextKind));
        return true;
    }
    // Format 32 data is an array of longs, hence the division by sizeof(long). The cap bounds the
    // work, since naming an unfamiliar atom asks the server.
    const unsigned long count = std::min<unsigned long>(data.size() / sizeof(long), kMaxTargets);
    const long* targets = reinterpret_cast<const long*>(data.data());
    for (unsigned long i = 0; i < count; ++i)
    {
        const YString flavour = FlavourOfTarget(YXID(targets[i]));
        if (flavour.IsEmpty())
            continue;
        // Several targets can map to one flavour: an owner listing both UTF8_STRING and
        // text/plain;charset=utf-8 yields the text kind once.
        bool known = false;
        for (const YString& listed : flavours)
            known = known || listed == flavour;
        if (!known)
            flavours.Add(flavour);
    }
    return true;
}

YString YX11Clipboard::FlavourOfTarget(YXID target) const
{
    if (target == atoms_.utf8String || target == atoms_.textPlainUtf8)
        return YString(kClipboardTextKind);
    // These targets belong to the selection protocol and carry no content. The empty result makes
    // callers skip or refuse them.
    if (target == kX11None || target == atoms_.targets || target == atoms_.timestamp || target == atoms_.multiple ||
        target == atoms_.incr)
        return YString();
    // The atom may come from another client and be invalid; the trap keeps the resulting error
    // from reaching the default handler.
    YX11ErrorTrap trap(*connection_);
    char* name = XGetAtomName(connection_->GetDisplay(), Atom(target));
    if (!name)
        return YString();
    YString flavour = YString::FromUTF8Text(name);
    XFree(name);
    return flavour;
}

// Leaves bytes untouched when it returns false. Local data is copied straight from item_, with no
// round trip through the selection.
bool YX11Clipboard::CopyFirstItemData(const YString& flavour, YBuffer& bytes)
{
    if (FindLocalItem())
    {
        const YBuffer* own = FindOwnFlavour(flavour);
        if (own)
            bytes = *own;
        return own != nullptr;
    }
    if (!EnsureWindow())
        return false;
    std::vector<unsigned char> data;
    int format = 0;
    if (IsTextKind(flavour))
    {
        Answer answer = Convert(atoms_.utf8String, data, format);
        // The second text target is tried only after a refusal. An owner that stayed silent would
        // probably cost another full time-out.
        if (answer == Answer::Refused)
            answer = Convert(atoms_.textPlainUtf8, data, format);
        if (answer != Answer::Data || format != 8)
            return false;
        bytes = TextFromUTF8(data);
        return true;
    }
    const std::string name = flavour.ToStdString();
    const YXID target = XInternAtom(connection_->GetDisplay(), name.c_str(), False);
    if (Convert(target, data, format) != Answer::Data || format != 8)
        return false;
    bytes = YBuffer(data.data(), int32_t(data.size()));
    return true;
}

// Asks the selection's owner for one target and collects the answer. Refused means the owner said
// no; Silent covers a time-out, a failed read, and data too large to take. The window must exist.
// For 32-bit data the result holds longs.
YX11Clipboard::Answer YX11Clipboard::Convert(YXID target, std::vector<unsigned char>& data, int& format)
{
    Display* display = connection_->GetDisplay();
    data.clear();
    // Removes whatever an earlier, abandoned transfer left behind, so that it cannot be taken for
    // this answer.
    XDeleteProperty(display, window_, atoms_.transfer);
    XConvertSelection(display, atoms_.clipboard, target, atoms_.transfer, window_, CurrentTime);
    const int64_t deadline = ClipboardNowMs() + kReplyTimeoutMs;
    XEvent event;
    const bool answered = WaitForEvent(
        [this, target](const XEvent& e)
        {
            return e.type == SelectionNotify && e.xselection.selection == Atom(atoms_.clipboard) &&
                   e.xselection.target == Atom(target);
        },
        event, deadline);
    if (!answered)
        return Answer::Silent;
    if (event.xselection.property == kX11None)
        return Answer::Refused;

    Atom actualType = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* values = nullptr;
    // The length is counted in 4-byte units, hence the division. True deletes the property once it
    // has been read to its end, which an incremental transfer needs as its starting signal.
    // Anything left in after means the data exceeds the limit.
    if (XGetWindowProperty(display, window_, atoms_.transfer, 0, kMaxPasteBytes / 4, True, AnyPropertyType, &actualType,
                           &format, &count, &after, &values) != Success)
        return Answer::Silent;
    const YXID type = YXID(actualType);
    if (values && after == 0 && type != atoms_.incr)
        data.assign(values, values + count * ItemBytes(format));
    if (values)
        XFree(values);
    // An INCR property holds only a size hint, so data is still empty here and the pieces fill it.
    // The first piece shares the deadline of the original request.
    if (type == atoms_.incr)
    {
        format = 8;
        return ReadIncrementally(data, deadline) ? Answer::Data : Answer::Silent;
    }
    return after == 0 && format != 0 ? Answer::Data : Answer::Silent;
}

bool YX11Clipboard::ReadIncrementally(std::vector<unsigned char>& data, int64_t deadlineMs)
{
    // The property was deleted on reading, which asks for the first piece;
    // each piece read (and deleted) asks for the next, an empty one ends.
    Display* display = connection_->GetDisplay();
    for (;;)
    {
        XEvent event;
        if (!WaitForEvent(
                [this](const XEvent& e)
                {
                    // Our own deletions raise PropertyNotify too, with state PropertyDelete;
                    // accepting those would read a property that is not there yet.
                    return e.type == PropertyNotify && e.xproperty.atom == Atom(atoms_.transfer) &&
                           e.xproperty.state == PropertyNewValue;
                },
                event, deadlineMs))
            return false;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* values = nullptr;
        if (XGetWindowProperty(display, window_, atoms_.transfer, 0, kMaxPasteBytes / 4, True, AnyPropertyType, &type,
                               &format, &count, &after, &values) != Success)
            return false;
        const size_t bytes = count * ItemBytes(format);
        // The limit applies to the sum of the pieces, so an owner cannot grow the data without end
        // by sending many small ones.
        const bool fits = after == 0 && data.size() + bytes <= size_t(kMaxPasteBytes);
        if (values && fits)
            data.insert(data.end(), values, values + bytes);
        if (values)
            XFree(values);
        if (!fits)
            return false;
        if (count == 0)
            return true;
        // The owner sends the next piece at its own pace.
        deadlineMs = ClipboardNowMs() + kReplyTimeoutMs;
    }
}

// Returns true for every event of the clipboard's window, even one it ignores, such as a late
// reply after a time-out; the window system then stops dispatching it.
bool YX11Clipboard::HandleEvent(XEvent& event)
{
    if (!window_ || event.xany.window != Window(window_))
        return false;
    if (event.type == SelectionRequest)
        AnswerRequest(event);
    else if (event.type == SelectionClear && event.xselectionclear.selection == Atom(atoms_.clipboard))
    {
        // Another client copied: what we held is no longer the clipboard.
        holding_ = Holding::Nothing;
        item_.clear();
    }
    return true;
}

// Sends a reply in every case, because the requestor waits for one; property None tells it that
// the request was refused. The data is written before the reply goes out, since the requestor
// reads the property as soon as it is notified.
void YX11Clipboard::AnswerRequest(const XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Clients of old name no property: the target's name serves.
    const Atom property = request.property != kX11None ? request.property : request.target;
    // A request stamped before we took the selection was meant for the previous owner. With
    // ownedSince_ at 1000, time 900 is refused while 1000 and CurrentTime are served.
    const bool current = request.time == CurrentTime || request.time >= ownedSince_;
    const bool served = holding_ == Holding::Selection && current && request.selection == Atom(atoms_.clipboard) &&
                        WriteTarget(request.requestor, property, request.target);
    reply.xselection.property = served ? property : kX11None;
    // The requestor may be gone meanwhile.
    YX11ErrorTrap trap(*connection_);
    XSendEvent(connection_->GetDisplay(), request.requestor, False, NoEventMask, &reply);
    XFlush(connection_->GetDisplay());
}

// Puts one target's data on the requestor's property; false makes AnswerRequest refuse. The trap
// also catches a requestor whose window is already gone. MULTIPLE and INCR end in a refusal, as
// FlavourOfTarget gives them no flavour.
bool YX11Clipboard::WriteTarget(YXID requestor, YXID property, YXID target)
{
    Display* display = connection_->GetDisplay();
    YX11ErrorTrap trap(*connection_);
    if (target == atoms_.targets)
    {
        // Xlib expects format 32 items as longs, whatever their size. An item with text and one
        // other flavour lists five targets: the two fixed ones, two for the text and one for the
        // other.
        std::vector<long> targets{long(atoms_.targets), long(atoms_.timestamp)};
        for (const auto& [flavour, bytes] : item_)
        {
            if (IsTextKind(flavour))
            {
                targets.push_back(long(atoms_.utf8String));
                targets.push_back(long(atoms_.textPlainUtf8));
            }
            else
                targets.push_back(long(XInternAtom(display, flavour.ToStdString().c_str(), False)));
        }
        XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets.data()), int(targets.size()));
        return !trap.Failed();
    }
    if (target == atoms_.timestamp)
    {
        const long time = long(ownedSince_);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return !trap.Failed();
    }
    // Data larger than one request is refused rather than sent in pieces
    // (a text has at least as many UTF-8 bytes as UTF-16 units).
    long maxRequest = XExtendedMaxRequestSize(display);
    if (maxRequest == 0)
        maxRequest = XMaxRequestSize(display);
    // Request sizes are counted in 4-byte units: a maximum of 65535 gives 262140 bytes, less 64
    // for the header, so 262076 bytes of data.
    const size_t maxBytes = size_t(maxRequest) * 4 - kRequestHeaderBytes;
    std::string bytes;
    if (target == atoms_.utf8String || target == atoms_.textPlainUtf8)
    {
        const YBuffer* text = FindOwnFlavour(YString(kClipboardTextKind));
        // A cheap test before converting; the one extra unit allows for the terminating zero. The
        // exact UTF-8 size is checked further down.
        if (!text || size_t(text->Size()) / sizeof(YChar) > maxBytes + 1)
            return false;
        bytes = TextToUTF8(*text);
    }
    else
    {
        const YString flavour = FlavourOfTarget(target);
        const YBuffer* data = flavour.IsEmpty() ? nullptr : FindOwnFlavour(flavour);
        // Text goes out only under the two UTF-8 targets. A request naming the text kind itself
        // would otherwise receive raw UTF-16.
        if (!data || IsTextKind(flavour))
            return false;
        bytes.assign(reinterpret_cast<const char*>(data->Bytes()), size_t(data->Size()));
    }
    if (bytes.size() > maxBytes)
        return false;
    XChangeProperty(display, requestor, property, target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    return !trap.Failed();
}

// The pointer leads into item_ and is valid only until that changes, so callers copy the bytes
// before anything waits for events.
const YBuffer* YX11Clipboard::FindOwnFlavour(const YString& flavour) const
{
    for (const auto& [name, bytes] : item_)
        if (name == flavour)
            return &bytes;
    return nullptr;
}
