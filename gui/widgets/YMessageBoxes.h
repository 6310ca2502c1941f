#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"

class YControl;
class YNonBlockingDialog;

// The blocking message boxes of the widget set, each a YMessageDialogWindow
// shown modally over the owner (null: none) and destroyed before the call
// returns. The window manager's forced cursor is suspended while a box is
// up and comes back afterwards, also when an exception passes. The message
// and a caller's caption are shown as given; an empty caption gives the
// translated default one.
//
// Threads: GUI thread only.

// The text beside the picture "notice", with an OK button.
void ShowInformationBox(const YContent& text, YControl* owner, const YString& caption);

// What ShowQuestionBox makes the default button.
namespace YQuestionDefault
{
constexpr int32_t No = 0;
constexpr int32_t Yes = 1;
constexpr int32_t Cancel = 2;
} // namespace YQuestionDefault

// Yes, No and Cancel beside the picture "question". The default answer
// selects the default button (YQuestionDefault; a larger value names no
// button). Returns the YModalValue the box was closed with: 3 yes, 4 no,
// 2 cancel (the Cancel button or Escape).
int32_t ShowQuestionBox(const YContent& text, YControl* owner, int32_t defaultAnswer, const YString& caption);

// Yes and No beside the picture "question" (the caption "Question" when
// empty), Yes or No being the default button; Escape does not close it, and
// closing it otherwise counts as No. True when the user answered Yes.
bool AskQuestion(const YContent& message, YControl* owner, bool yesIsDefault, const YString& title);
// The same question without a modal loop (for a plug-in's editor, whose
// loop is the host's): the box shows at once and the answer (true for Yes)
// goes to onAnswer when the user gives it. Destroying the returned dialog
// closes the box unanswered.
std::unique_ptr<YNonBlockingDialog> AskQuestionNoWait(const YContent& message, YControl* owner, bool yesIsDefault,
                                                      const YString& title, std::function<void(bool yes)> onAnswer);

// The error box: the text beside the picture "exclamation" with one "Close"
// button; the default caption is "Error".
void ShowErrorBox(const YContent& text, YControl* owner, const YString& caption = YString());
