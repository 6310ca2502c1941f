#pragma once

#include "framework/core/YCharFilter.h"
#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YControl.h"

class YButton;
class YContainer;
class YEdit;
class YKeyboardControl;
class YStatic;

// The framework's one-line text question: a window "EditDialog" with an
// optional explanation, the single-line edit "Editor" holding the text (all
// of it selected), the on-screen keyboard below it, an empty container
// "Container" for extras, and "Ok" (the default button) with, when asked,
// "Cancel". A plain-text prompt is the edit's caption; any other prompt
// shows above it. Texts of the caller are shown as given.
//
// Threads: GUI thread only.
class YEditTextDialog : public YControl
{
public:
    // owner may be null; filter null accepts every character; password
    // shows every character as a black circle.
    YEditTextDialog(YControl* owner, const YContent& prompt, const YString& text, bool withCancel,
                    const YString& caption, const YCharFilter::Interface* filter, bool password);

    // Asks the question in a blocking modal window owned by the parent:
    // true when the user confirmed with OK, and the text then holds the
    // edited text (in plain form, also for a password); false otherwise,
    // with the text as it was. The window manager's forced cursor is off
    // meanwhile.
    static bool Prompt(const YContent& prompt, YString& text, bool withCancel, YControl* parent, const YString& caption,
                       const YCharFilter::Interface& filter, bool password);

    YEdit& GetEditor() const noexcept { return *editor_; }
    YStatic* GetInfo() const noexcept { return info_; }
    YButton& GetOkButton() const noexcept { return *ok_; }
    YButton* GetCancelButton() const noexcept { return cancel_; }
    YContainer& GetContainer() const noexcept { return *container_; }
    YKeyboardControl& GetKeyboard() const noexcept { return *keyboard_; }

private:
    YStatic* info_ = nullptr;
    YButton* ok_ = nullptr;
    YButton* cancel_ = nullptr;
    YContainer* container_ = nullptr;
    YEdit* editor_ = nullptr;
    YKeyboardControl* keyboard_ = nullptr;
};
