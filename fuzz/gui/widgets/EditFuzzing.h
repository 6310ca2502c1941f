/*
 * Plays one editing session per input. FuzzEditControl builds a Session, whose constructor sets up
 * the window and the edit from the first bytes, and then calls Step, which reads one action,
 * carries it out, drains the event queues and ends in Check. FuzzStyle and FuzzFont give the edit
 * a simple geometry, FuzzMenus holds an opened menu until a step chooses from it, and QuietAlerts
 * swallows alerts. A Session installs itself in process-wide places (window core, clipboard
 * backend, alert responder), so only one may exist at a time.
 */
#pragma once

// Drives an edit control on the headless window system with a sequence the
// input describes: typed characters, keys with modifiers, clicks, drags,
// double clicks, the wheel, the context menu, pastes of random texts, texts
// and window states set from outside (UTF-8 decoded: accents, combining
// marks, surrogate pairs, control characters, very long lines), changes of
// mode, size, maximal length and mask, and painting with the caret blinking.
// After every step it checks what the edit promises: caret, anchor and
// selection end lie within the text, a multi-line edit's line table covers
// the text in order with at least one line, the first visible line is one of
// them, typing and pasting never grow the text past its maximal length, and
// a masked edit never puts its text on the clipboard.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzByteReader.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"
#include "gui/control/YWindowsCore.h"
#include "gui/drawing/YFont.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/window/YWindowSystemHeadless.h"

namespace EditFuzzing
{
using Reader = FuzzByteReader;

// Advances as real fonts have them: combining marks and control characters
// take no room, wide characters twice the room of others.
class FuzzFont final : public YFont
{
public:
    FuzzFont() { SetLineMetrics(8, 2, 10); }
    const YGlyph& GetGlyph(YChar& code) override
    {
        // Codes from 256 on share one glyph, so the reference returned for such a code holds its
        // values only until the next call with another of them. The fields are written anew on
        // each call for that reason.
        YGlyph& glyph = code < 256 ? direct_[code] : other_;
        glyph.valid = true;
        // Zero for 0x300 to 0x36F and for codes below 32 except the tab, 12 from 0x3000 on, 6 for
        // the rest. Surrogates lie above 0x3000, so each half of a pair advances by 12.
        glyph.advanceX = (code < 32 && code != u'\t') || (code >= 0x300 && code < 0x370) ? 0 : code >= 0x3000 ? 12 : 6;
        return glyph;
    }

private:
    YGlyph direct_[256];
    YGlyph other_;
};

class FuzzStyle final : public YStyle
{
public:
    YFont* GetStdFont(YStdFont, const YControl*, uint8_t) override { return &font_; }
    int32_t GetMetric(YStdSize) override { return 0; }
    // The border is one pixel on each side. AddBorder, RemoveBorder, GetClientRect and the size
    // conversions below must agree on these 2 pixels in total.
    int32_t AddBorder(const YControl&, bool, int32_t size) override { return size + 2; }
    int32_t RemoveBorder(const YControl&, bool, int32_t size) override { return size - 2; }
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override
    {
        const YSize size = control.GetDisplayedSize();
        // Right and bottom are inclusive: a width of 120 gives columns 1 to 118, which are 118
        // pixels. A control narrower than 3 pixels gets an empty rectangle.
        controlRect = YRect{1, 1, size.width - 2, size.height - 2};
        clientRect = controlRect;
    }
    YSize GetDefaultClientSize(const YControl& control) override
    {
        const YSize size = GetDefaultSize(control);
        // Controls without a default size report 0 x 0, and the clamp keeps their client size from
        // becoming -2.
        return YSize{std::max(0, size.width - 2), std::max(0, size.height - 2)};
    }
    YSize GetDefaultSize(const YControl& control) override
    {
        switch (control.GetControlType())
        {
        case YControlType::Edit:
            return YSize{120, 20};
        case YControlType::HScrollBar:
        case YControlType::VScrollBar:
            return YSize{10, 10};
        default:
            return YSize{};
        }
    }
    YSize GetCollapsedSize(const YControl&) override { return YSize{0, 2}; }
    YSize ClientToControlSize(const YControl&, YSize client, YBorderKind) override
    {
        return YSize{client.width + 2, client.height + 2};
    }
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}

private:
    FuzzFont font_;
};

// Menus stay open until the sequence chooses in them.
class FuzzMenus final : public YPopupMenuPresenter
{
public:
    // The handle the caller of Show owns; destroying it closes the menu. It refers back to the
    // presenter, which must outlive it.
    class Open final : public YOpenPopupMenu
    {
    public:
        explicit Open(FuzzMenus& menus) : menus_(menus) {}
        ~Open() override
        {
            // A handle may be destroyed after its menu was chosen from or after a newer menu
            // replaced it. Only the handle still registered may clear the handler; otherwise an
            // old one would disable the newer menu.
            if (menus_.open_ == this)
            {
                menus_.open_ = nullptr;
                menus_.handler_ = nullptr;
            }
        }

    private:
        FuzzMenus& menus_;
    };

    std::unique_ptr<YOpenPopupMenu> Show(YControl&, const std::vector<YPopupMenuRow>& rows,
                                         ChoiceHandler onClosed) override
    {
        rows_ = rows;
        handler_ = std::move(onClosed);
        auto open = std::make_unique<Open>(*this);
        // Only a plain pointer is kept, since ownership goes to the caller; the handle's
        // destructor resets it.
        open_ = open.get();
        return open;
    }
    // A choice as the menu allows it: disabled rows cannot be chosen.
    void Choose(Reader& in)
    {
        if (!open_)
            return;
        // With three rows this gives -1 to 2, where -1 stands for closing the menu without a
        // choice. A disabled row also ends as id -1.
        const int32_t row = in.Below(int32_t(rows_.size()) + 1) - 1;
        const int32_t id = row >= 0 && rows_[size_t(row)].enabled ? rows_[size_t(row)].id : -1;
        // The menu is marked closed and the handler moved to a local before the call, because the
        // handler may destroy the handle or open another menu, which would overwrite handler_
        // while it runs.
        open_ = nullptr;
        auto handler = std::move(handler_);
        handler(id);
    }

private:
    std::vector<YPopupMenuRow> rows_;
    ChoiceHandler handler_;
    Open* open_ = nullptr;
};

class QuietAlerts final : public YAlertResponder
{
public:
    // The responder in place before is kept and put back by the destructor. As a member of Session
    // it is installed before the constructor's body runs, so alerts during set-up are swallowed
    // too.
    QuietAlerts() : previous_(SetAlertResponder(this)) {}
    ~QuietAlerts() override { SetAlertResponder(previous_); }
    void ShowAlert(const YString&) override {}

private:
    YAlertResponder* previous_;
};

inline YChar ReadCharacter(Reader& in)
{
    // Seven of the ten outcomes are special characters; the remaining three give printable ASCII
    // from 33 to 126.
    switch (in.Below(10))
    {
    case 0:
        return u' ';
    case 1:
        return in.Chance(50) ? u'\n' : u'\t';
    case 2:
        return YChar(in.Below(32)); // control characters, 0 included
    case 3:
        return YChar(0xC0 + in.Below(64)); // accented letters
    case 4:
        return YChar(0x300 + in.Below(0x70)); // combining marks
    case 5:
        return YChar(0x4E00 + in.Byte()); // wide characters
    case 6:
        // Halves are drawn one at a time, so a valid pair arises only when a high one happens to
        // be followed by a low one.
        return YChar(0xD800 + in.Below(0x800)); // surrogates, paired or not
    default:
        return YChar(33 + in.Below(94));
    }
}

// Mostly short texts; some very long lines made of a repeated pattern.
inline YString ReadText(Reader& in)
{
    YString text;
    const int32_t count = in.Below(24);
    for (int32_t i = 0; i < count; ++i)
        text.AppendChar(ReadCharacter(in));
    if (in.Chance(8))
    {
        // The pattern is a copy, so appending it makes the text grow by a constant amount rather
        // than double each time.
        const YString pattern = text.IsEmpty() ? YString("word ") : text;
        // From 1 to 1593 repeats, cut short once the text has 6000 characters. The last append may
        // pass that mark: a 23-character pattern stops at 6003.
        const int32_t repeats = 1 + in.Below(200) * 8;
        for (int32_t i = 0; i < repeats && text.Length() < 6000; ++i)
            text.Append(pattern);
    }
    return text;
}

// The headless window system with a window that holds the edit and another
// control that can take the focus.
class Session
{
public:
    explicit Session(Reader& in)
    {
        // The processor is created for the first input and then serves all later sessions.
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        auto system = std::make_unique<YWindowSystemHeadless>();
        // The plain pointer has to be taken before the move; from then on manager_ owns the window
        // system.
        system_ = system.get();
        manager_.SetWindowSystemObject(std::move(system));
        system_->Initialize(manager_);
        YWidgetServices widgets;
        // This routes the edit's context menu to menus_, where Choose can find it.
        widgets.popupMenus = &menus_;
        manager_.SetWidgetServices(widgets);
        YWindowsCore::SetInstance(&manager_);
        // clipboard_ starts without a value, so a text left over from an earlier session would
        // fail the masked check.
        SetClipboardBackend(nullptr);

        root_ = std::make_unique<YControl>(nullptr, "Root");
        root_->SetStyle(&style_);
        root_->CreateWindowLock();
        root_->SetPosition(YPoint{100, 50});
        root_->SetSizeValue(YSize{400, 300});
        system_->CreateWindow(*root_, "Edit", 0, YPoint{100, 50}, YSize{400, 300}, false);
        root_->EditFlags().window = true;
        manager_.AddWindow(root_.get());

        // The kind is only a starting point, as a later step can switch either edit between
        // single-line and multi-line.
        const bool multiLine = in.Chance(50);
        edit_ = multiLine ? &root_->Make<YMultiLineEdit>("Edit", ReadText(in), false)
                          : &root_->Make<YEdit>("Edit", ReadText(in), false);
        // Without these two the layout could replace the sizes Resize picks.
        edit_->EditFlags().automaticSize = false;
        edit_->EditFlags().autoDetectMinimalSize = false;
        // Decided once per session and before any step. If the mask came later, text copied
        // legitimately beforehand would look like a breach in Check.
        masked_ = in.Chance(20);
        if (masked_)
            edit_->SetMaskChar(YEdit::kPasswordMask);
        other_ = &root_->Make<YControl>("Other");
        other_->SetPosition(YPoint{0, 280});
        other_->SetSizeValue(YSize{20, 20});
        Resize(in);
        root_->RealizeWindow();
        system_->ShowWindow(*root_);
        system_->InjectActivation(*root_, true);
        system_->ProcessEvents();
        // The focus is set last, once the window is realized, shown and active, so that the first
        // step already finds the edit focused.
        edit_->SetFocus();
    }
    ~Session()
    {
        // The controls go first, while the manager, style and menus they use still exist. Events
        // still queued then run before the global pointers are cleared, so nothing of this session
        // reaches the next one.
        root_.reset();
        GetGlobalEventProcessor()->ProcessEvents();
        YWindowsCore::SetInstance(nullptr);
        SetClipboardBackend(nullptr);
    }

    void Step(Reader& in)
    {
        // The length before the action and the userInput flag let Check apply the maximal length
        // only to steps that type, press keys, use the menu or paste. SetText and LoadState leave
        // the flag false, so texts they set are not held to it.
        const int32_t before = edit_->GetText().Length();
        bool userInput = false;
        switch (in.Below(17))
        {
        case 0:
        case 1:
            for (int32_t i = 1 + in.Below(8); i > 0; --i)
                system_->InjectKey(*root_, YMessageKind::Character, 0, ReadCharacter(in), Modifiers(in));
            userInput = true;
            break;
        case 2:
        case 3:
        {
            static const uint32_t kKeys[] = {YKeyCode::Home,
                                             YKeyCode::End,
                                             YKeyCode::Left,
                                             YKeyCode::Right,
                                             YKeyCode::Up,
                                             YKeyCode::Down,
                                             YKeyCode::PageUp,
                                             YKeyCode::PageDown,
                                             YKeyCode::Backspace,
                                             YKeyCode::Delete,
                                             YKeyCode::Tab,
                                             YKeyCode::Return,
                                             YKeyCode::Space,
                                             'A',
                                             'C',
                                             'V',
                                             'X',
                                             YKeyCode::Escape,
                                             YKeyCode::Insert,
                                             YKeyCode::F1};
            const uint32_t key = kKeys[in.Below(int32_t(std::size(kKeys)))];
            // Read once, so that key down and key up carry the same modifiers.
            const uint8_t modifiers = Modifiers(in);
            system_->InjectKey(*root_, YMessageKind::KeyDown, key, 0, modifiers);
            system_->InjectKey(*root_, YMessageKind::KeyUp, key, 0, modifiers);
            userInput = true;
            break;
        }
        case 4:
        {
            const YPoint from = Point(in);
            system_->InjectMouse(*root_, YMessageKind::LeftDown, from, Modifiers(in));
            // Zero to three moves; even with none, the release may be at another point than the
            // press.
            for (int32_t i = in.Below(4); i > 0; --i)
                system_->InjectMouse(*root_, YMessageKind::MouseMove, Point(in), YModifier::LeftButton);
            system_->InjectMouse(*root_, YMessageKind::LeftUp, Point(in));
            break;
        }
        case 5:
            system_->InjectMouse(*root_, YMessageKind::LeftDoubleClick, Point(in));
            break;
        case 6:
        {
            const YPoint at = Point(in);
            system_->InjectMouse(*root_, YMessageKind::RightDown, at);
            system_->InjectMouse(*root_, YMessageKind::RightUp, at);
            // The click must be handled first, as Choose does nothing until the edit has called
            // Show. When no choice follows, the menu stays open into later steps.
            system_->ProcessEvents();
            if (in.Chance(70))
                menus_.Choose(in);
            userInput = true;
            break;
        }
        case 7:
            // From -240 to 240 in steps of 60, zero included.
            system_->InjectWheel(*root_, Point(in), (in.Below(9) - 4) * 60);
            break;
        case 8:
            edit_->SetText(ReadText(in));
            break;
        case 9:
            if (in.Chance(20))
            {
                // Backend and clipboard_ are reset together, since Check compares one with the
                // other. The paste below then meets an empty clipboard.
                SetClipboardBackend(nullptr);
                clipboard_.reset();
            }
            else
                PutOnClipboard(ReadText(in));
            system_->InjectKey(*root_, YMessageKind::KeyDown, 'V', 0, YModifier::Command);
            userInput = true;
            break;
        case 10:
            edit_->SetCaret(Index(in));
            // The end can be as low as -1001, so the edit itself has to bring both values into
            // range.
            edit_->SetSelection(Index(in), Index(in) - 1);
            break;
        case 11:
            // Either no limit or -2 to 57, so zero and negative limits are tried. The limit may
            // also fall below the present length.
            edit_->SetMaxLength(in.Chance(30) ? YEdit::kNoMaximalLength : in.Below(60) - 2);
            break;
        case 12:
            switch (in.Below(4))
            {
            case 0:
                edit_->SetMultiLine(!edit_->IsMultiLine());
                break;
            case 1:
                edit_->SetWrapLines(!edit_->GetWrapLines());
                break;
            case 2:
                edit_->SetReadOnly(!edit_->IsReadOnly());
                break;
            default:
                edit_->SetCenterText(!edit_->IsCenterText());
                break;
            }
            break;
        case 13:
            Resize(in);
            root_->UpdatePositions();
            break;
        case 14:
        {
            // Without the attribute the edit loads a state that has no text. Saving goes into a
            // fresh element, so a text found there can only come from SaveState.
            YXMLItem state("state");
            if (in.Chance(70))
                state.SetAttribute("text", ReadText(in));
            edit_->LoadState(state);
            YXMLItem saved("state");
            edit_->SaveState(saved);
            FuzzCheck(!masked_ || !saved.HasAttribute("text"), "a masked edit saved its text");
            break;
        }
        case 15:
            (in.Chance(50) ? other_ : static_cast<YControl*>(edit_))->SetFocus();
            break;
        default:
            // Injects nothing; it only lets the window's messages run.
            system_->PumpMessagesFor(*root_, in.Below(4) * 100);
            break;
        }
        // Check must see the action's full effect. The window events come first, so that what they
        // hand to the global processor still runs within this step.
        system_->ProcessEvents();
        GetGlobalEventProcessor()->ProcessEvents();
        Check(before, userInput);
    }

private:
    static uint8_t Modifiers(Reader& in)
    {
        // Three of the seven entries are plain zeros, which makes input without modifiers the most
        // frequent.
        static const uint8_t kSets[] = {
            0, 0, 0, YModifier::Shift, YModifier::Command, YModifier::Shift | YModifier::Command, YModifier::Option};
        return kSets[in.Below(int32_t(std::size(kSets)))];
    }
    // Mostly over the edit, sometimes anywhere in the window or beyond.
    YPoint Point(Reader& in)
    {
        const YPoint origin = edit_->GetWindowOrigin();
        const YSize size = edit_->GetSize();
        // Both coordinates range from -60 to 450 here, beyond each side of the 400 x 300 window.
        if (in.Chance(20))
            return YPoint{in.Below(256) * 2 - 60, in.Below(256) * 2 - 60};
        // Reaches 10 pixels past each edge of the edit: a width of 100 gives -10 to 109 from its
        // left. The lower bound of 1 keeps the range for Below positive.
        return YPoint{origin.x + in.Below(std::max(1, size.width + 20)) - 10,
                      origin.y + in.Below(std::max(1, size.height + 20)) - 10};
    }
    int32_t Index(Reader& in)
    {
        if (in.Chance(10))
            return in.Chance(50) ? -1000 : 0x7fffffff;
        // Normally one step beyond either end: for 5 characters, -1 to 6. The branch above gives
        // values far outside instead.
        return in.Below(edit_->GetText().Length() + 3) - 1;
    }
    void Resize(Reader& in)
    {
        // Either 0 to 13, which can leave no room inside the border, or 20 to 377; the height is
        // likewise 0 to 13 or 12 to 210.
        const int32_t width = in.Chance(15) ? in.Below(14) : 20 + in.Below(120) * 3;
        const int32_t height = in.Chance(15) ? in.Below(14) : 12 + in.Below(100) * 2;
        edit_->SetPosition(YPoint{in.Below(20), in.Below(20)});
        edit_->SetSizeValue(YSize{width, height});
    }
    // What the clipboard gives back now (a text ends at a 0; an empty one
    // reads as an empty clipboard), or nothing.
    static std::optional<YString> ReadClipboard()
    {
        try
        {
            return PasteTextFromClipboard();
        }
        catch (const YException&)
        {
            return std::nullopt;
        }
    }
    void PutOnClipboard(const YString& text)
    {
        // What is remembered is the text as read back, not as written. A text such as "ab", 0, "c"
        // comes back as "ab", and comparing with the original would blame the edit for the
        // difference.
        CopyTextToClipboard(text);
        clipboard_ = ReadClipboard();
    }

    void Check(int32_t lengthBefore, bool userInput)
    {
        const YString text = edit_->GetText();
        const int32_t length = text.Length();
        const int32_t caret = edit_->GetCaret();
        FuzzCheck(caret >= 0 && caret <= length, "caret outside the text");
        FuzzCheck(edit_->GetSelectionAnchor() >= 0 && edit_->GetSelectionAnchor() <= length,
                  "selection anchor outside the text");
        // Unlike caret and anchor, the selection end may also be -1.
        FuzzCheck(edit_->GetSelectionEnd() >= -1 && edit_->GetSelectionEnd() <= length,
                  "selection end outside the text");
        // A text that is already too long may stay so but not grow: with 40 characters and a limit
        // of 10, up to 40 pass; with 5 characters, up to 10.
        if (userInput)
            FuzzCheck(length <= std::max(lengthBefore, edit_->GetMaxLength()), "input grew the text past its maximum");
        if (edit_->IsMultiLine())
        {
            const std::vector<YEditLine>& lines = edit_->GetLines();
            FuzzCheck(!lines.empty(), "a multi-line edit without lines");
            // Lines may leave gaps between them, which is where line breaks fit. For "ab", a
            // newline and "cd", the lines (0, 2) and (3, 2) pass: 3 is not below 2, and 3 + 2 does
            // not exceed the length of 5.
            int32_t previousEnd = 0;
            for (const YEditLine& line : lines)
            {
                FuzzCheck(line.start >= previousEnd && line.length >= 0 && line.start + line.length <= length,
                          "a line outside the text or out of order");
                previousEnd = line.start + line.length;
            }
            FuzzCheck(edit_->GetFirstVisibleLine() >= 0 && edit_->GetFirstVisibleLine() < int32_t(lines.size()),
                      "the first visible line is not a line");
            FuzzCheck(edit_->GetVisibleLines() >= 1, "no visible line");
        }
        else
            FuzzCheck(edit_->GetScrollX() >= 0 && edit_->GetScrollX() <= length, "scrolled outside the text");
        if (masked_)
        {
            // An empty clipboard passes; any text must be the one PutOnClipboard last recorded.
            const std::optional<YString> now = ReadClipboard();
            FuzzCheck(!now || (clipboard_ && *now == *clipboard_), "a masked edit put text on the clipboard");
        }
    }

    // Members are destroyed in reverse order, so manager_, style_ and menus_ are declared before
    // root_, whose controls use them.
    YWindowsCore manager_;
    YWindowSystemHeadless* system_ = nullptr;
    FuzzStyle style_;
    FuzzMenus menus_;
    QuietAlerts alerts_;
    std::unique_ptr<YControl> root_;
    // Like other_, this is a child made by root_ and is not owned here; both pointers are dead
    // once root_ is reset.
    YEdit* edit_ = nullptr;
    YControl* other_ = nullptr;
    bool masked_ = false;
    std::optional<YString> clipboard_;
};
} // namespace EditFuzzing

inline void FuzzEditControl(const uint8_t* data, size_t size)
{
    EditFuzzing::Reader in(data, size);
    EditFuzzing::Session session(in);
    // The limit of 300 steps bounds the time a long input can take. The constructor has already
    // used some bytes, so a short input may run no step at all.
    for (int32_t step = 0; step < 300 && !in.AtEnd(); ++step)
        session.Step(in);
}
