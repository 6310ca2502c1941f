#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/platform/YClipboardBackend.h"
#include "gui/window/x11/YX11Connection.h"

union _XEvent;

// The clipboard as the X11 CLIPBOARD selection, so that other programs and
// the plug-in in other processes see what this one copies. A copy makes a
// hidden window of ours the selection's owner and keeps the data here; other
// clients' requests are answered from it (plain text as UTF8_STRING, any
// other kind under an atom of its own name) while the window system lives.
// A paste from another owner asks for its targets and data and waits a short
// bounded time, handling only the selection's own events meanwhile; the other
// events stay queued for the main loop. GUI thread only.
class YX11Clipboard final : public YClipboardBackend
{
public:
    // The longest a paste waits for an answer of the owner.
    static constexpr int kReplyTimeoutMs = 1500;
    // The most bytes a paste accepts (incremental transfers included).
    static constexpr int32_t kMaxPasteBytes = 64 << 20;

    using Item = std::vector<std::pair<YString, YBuffer>>;

    // The item is what an earlier clipboard of this process held: pasted
    // here while no client owns the selection, until the next copy.
    YX11Clipboard(std::shared_ptr<YX11Connection> connection, Item earlier);
    ~YX11Clipboard() override;

    bool UsesConnection(const YX11Connection& connection) const noexcept { return connection_.get() == &connection; }
    // Handles an event of the clipboard's window; false for any other event.
    bool HandleEvent(_XEvent& event);
    // What this process holds on the clipboard now (a window system that
    // closes hands it on to the in-process clipboard).
    Item GetLocalItem();

    // YClipboardBackend
    bool Clear() override;
    bool PutFirstItemFlavour(const YString& flavour, const YBuffer& bytes) override;
    int32_t CountItems() override;
    bool GetFirstItemFlavours(YArray<YString>& flavours) override;
    bool CopyFirstItemData(const YString& flavour, YBuffer& bytes) override;

private:
    struct Atoms
    {
        YXID clipboard = 0;
        YXID targets = 0;
        YXID timestamp = 0;
        YXID multiple = 0;
        YXID incr = 0;
        YXID utf8String = 0;
        YXID textPlainUtf8 = 0;
        YXID string = 0;
        YXID transfer = 0; // the property our pastes arrive in
        YXID timeProbe = 0;
    };

    enum class Holding
    {
        Nothing,
        Selection, // the item is on the selection, which we own
        Earlier,   // the item came from an earlier clipboard
    };

    bool EnsureWindow();
    // The item when it is the clipboard's content, else null.
    const Item* FindLocalItem();
    unsigned long ServerTime();
    // Waits for an event of our window that the test accepts, serving the
    // selection's requests meanwhile; false after the deadline.
    bool WaitForEvent(const std::function<bool(const _XEvent&)>& accept, _XEvent& event, int64_t deadlineMs);
    enum class Answer
    {
        Data,
        Refused,
        Silent, // no answer in time, or an unreadable one
    };
    // Asks the owner for the selection as the target and reads the answer.
    Answer Convert(YXID target, std::vector<unsigned char>& data, int& format);
    bool ReadIncrementally(std::vector<unsigned char>& data, int64_t deadlineMs);
    void AnswerRequest(const _XEvent& event);
    bool WriteTarget(YXID requestor, YXID property, YXID target);
    const YBuffer* FindOwnFlavour(const YString& flavour) const;
    YString FlavourOfTarget(YXID target) const;

    std::shared_ptr<YX11Connection> connection_;
    Atoms atoms_;
    YXID window_ = 0;
    unsigned long ownedSince_ = 0;
    Holding holding_ = Holding::Nothing;
    Item item_;
};
