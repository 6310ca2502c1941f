#pragma once

#include <cstdint>

#include "framework/core/YCharFilter.h"
#include "framework/core/YEvent.h"
#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YControl.h"

class YButton;
class YContainer;
class YEdit;
class YKeyboardControl;
class YStatic;

// The text event's parameters: the dialog and the confirmed text, which
// lives for the duration of the call (the handlers are called at once).
struct YOnStringParams
{
    YEventProcessor* processor = nullptr;
    const YControl* sender = nullptr;
    const YString* text = nullptr;
};

// The framework's text prompt, in three kinds: one single-line edit (window
// "EditDialog"), one multi-line edit, or a single-line edit above a
// multi-line one (both "EditDialogMultiLine"). Each editor is named
// "Editor"; the first one holds the text with all of it selected and has
// the focus, and its on-screen keyboard lies below it. An empty container
// "Container" takes a caller's extras; "Ok" (the default button) and, when
// asked, "Cancel" carry icons only. A plain-text prompt is the first
// editor's small caption; any other non-empty prompt shows in a static
// "Info" above. An empty caption gives a window without a caption bar,
// dragged by its background. Texts of the caller are shown as given.
//
// Threads: GUI thread only.
class YEditTextDialog : public YControl
{
public:
    enum class Kind : int32_t
    {
        SingleLine = 0,
        MultiLine = 1,
        SingleLineAndMultiLine = 2,
    };

    // owner may be null; filter null accepts every character; password
    // shows every character of the first editor as a black circle.
    YEditTextDialog(YControl* owner, const YContent& prompt, const YString& text, bool withCancel,
                    const YString& caption, const YCharFilter::Interface* filter, bool password,
                    Kind kind = Kind::SingleLine);
    ~YEditTextDialog() override;

    // A multi-line prompt shown without blocking: the handler is added to the
    // text event and receives the text when the user confirms. The caller
    // owns the dialog; closing only hides it.
    template <class Target, class Receiver>
    static std::unique_ptr<YEditTextDialog>
    PromptMultiLineNoWait(const YContent& prompt, const YString& text, bool withCancel, YControl* parent,
                          const YString& caption, const YCharFilter::Interface& filter, Target* target,
                          void (Receiver::*handler)(const YOnStringParams&), bool password)
    {
        auto dialog = MakeMultiLineNoWait(prompt, text, withCancel, parent, caption, filter, password);
        dialog->textEvent.AddHandler(target, handler);
        ShowNoWait(*dialog, parent);
        return dialog;
    }

    YEdit& GetEditor() const noexcept { return *editor_; }
    // The multi-line editor of the two-editor kind, else null.
    YEdit* GetSecondEditor() const noexcept { return secondEditor_; }
    YStatic* GetInfo() const noexcept { return info_; }
    YButton& GetOkButton() const noexcept { return *ok_; }
    YButton* GetCancelButton() const noexcept { return cancel_; }
    YContainer& GetContainer() const noexcept { return *container_; }
    YKeyboardControl& GetKeyboard() const noexcept { return *keyboard_; }

    // Posts the closed notification, then, when the dialog closed with OK,
    // calls the text event's handlers at once with the first editor's text.
    bool OnClose() override;

    // Raised when the dialog closes with OK.
    YEvent<YOnStringParams> textEvent;

private:
    static std::unique_ptr<YEditTextDialog> MakeMultiLineNoWait(const YContent& prompt, const YString& text,
                                                                bool withCancel, YControl* parent,
                                                                const YString& caption,
                                                                const YCharFilter::Interface& filter, bool password);
    static void ShowNoWait(YEditTextDialog& dialog, YControl* parent);
    void BuildSingleLine(const YContent& prompt, bool showPrompt, const YString& text);
    void BuildMultiLine(const YContent& prompt, bool showPrompt, const YString& text, Kind kind,
                        const YCharFilter::Interface& filter);

    YStatic* info_ = nullptr;
    YButton* ok_ = nullptr;
    YButton* cancel_ = nullptr;
    YContainer* container_ = nullptr;
    YEdit* editor_ = nullptr;
    YEdit* secondEditor_ = nullptr;
    YKeyboardControl* keyboard_ = nullptr;
};
