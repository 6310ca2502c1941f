#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/content/YGuiEnumerations.h"

class YControl;
class YNonBlockingDialog;

// The message boxes of the widget set, each a YMessageDialogWindow shown
// modally over the owner (null: none). The message and a caller's caption
// are shown as given; an empty caption gives the translated default one.
//
// Each box but the question comes in two forms. The blocking one runs a modal loop and
// destroys the box before it returns; the window manager's forced cursor is
// suspended meanwhile and comes back afterwards, also when an exception
// passes. It is for programs whose loop is their own: inside a plug-in's
// editor, whose loop is the host's, use the NoWait form, which shows the box
// at once and returns it; what follows the answer goes into the callable,
// which runs when the user closes the box (never after the returned dialog
// was destroyed, which closes the box unanswered).
//
// Threads: GUI thread only.

// The text beside the picture "notice", with an OK button.
void ShowInformationBox(const YContent& text, YControl* owner, const YString& caption);
std::unique_ptr<YNonBlockingDialog> ShowInformationBoxNoWait(const YContent& text, YControl* owner,
                                                             const YString& caption,
                                                             std::function<void()> onClosed = {});

// What ShowQuestionBox makes the default button.
namespace YQuestionDefault
{
constexpr int32_t No = 0;
constexpr int32_t Yes = 1;
constexpr int32_t Cancel = 2;
} // namespace YQuestionDefault

// Yes, No and Cancel beside the picture "question". The default answer
// selects the default button (YQuestionDefault; a larger value names no
// button). Returns the value the box was closed with: Yes, No or Cancel
// (the Cancel button or Escape).
YModalValue ShowQuestionBox(const YContent& text, YControl* owner, int32_t defaultAnswer, const YString& caption);
std::unique_ptr<YNonBlockingDialog> ShowQuestionBoxNoWait(const YContent& text, YControl* owner, int32_t defaultAnswer,
                                                          const YString& caption,
                                                          std::function<void(YModalValue answer)> onAnswer);

// Yes and No beside the picture "question" (the caption "Question" when
// empty), Yes or No being the default button; Escape does not close it, and
// closing it otherwise counts as No. Only without a loop of its own: the
// answer (true for Yes) goes to onAnswer.
std::unique_ptr<YNonBlockingDialog> AskQuestionNoWait(const YContent& message, YControl* owner, bool yesIsDefault,
                                                      const YString& title, std::function<void(bool yes)> onAnswer);

// The error box: the text beside the picture "exclamation" with one "Close"
// button; the default caption is "Error".
void ShowErrorBox(const YContent& text, YControl* owner, const YString& caption = YString());
std::unique_ptr<YNonBlockingDialog> ShowErrorBoxNoWait(const YContent& text, YControl* owner,
                                                       const YString& caption = YString(),
                                                       std::function<void()> onClosed = {});
