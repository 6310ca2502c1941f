#pragma once

#include "framework/core/YString.h"

// The boxes an alert may be: an information box (its caption, one OK button)
// or the error box (captioned "Error", one "Close" button).
enum class YAlertKind
{
    Information,
    Error,
};

// Where modal alerts go: the window system installs the native alert, tests
// install a recorder. Install before threads run; alerts may come from any
// thread.
class YAlertResponder
{
public:
    virtual ~YAlertResponder() = default;
    // Shows the text and returns when the user has closed the alert.
    virtual void ShowAlert(const YString& text) = 0;
    // Shows the text in a box of the kind, with its caption; a responder that
    // draws no kinds of box shows the text alone.
    virtual void ShowBox(YAlertKind /*kind*/, const YString& /*caption*/, const YString& text) { ShowAlert(text); }
};

// Installs a responder (null restores the default, which writes the text to
// standard error); returns the previous one (null for the default).
YAlertResponder* SetAlertResponder(YAlertResponder* responder) noexcept;
// The installed responder (null for the default).
YAlertResponder* GetAlertResponder() noexcept;
// The default responder (standard error), for a responder that hands on
// what it cannot show.
YAlertResponder& GetDefaultAlertResponder() noexcept;

// Shows the text in a modal alert.
void ShowMessageBox(const YString& text);
// Shows the text in an information box with the caption.
void ShowInformationBox(const YString& caption, const YString& text);
// Shows the text in the error box, captioned "Error" (translated).
void ShowErrorBox(const YString& text);
