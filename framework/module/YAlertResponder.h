#pragma once

#include "framework/core/YString.h"

// Where modal alerts go: the window system installs the native alert, tests
// install a recorder. Install before threads run; alerts may come from any
// thread.
class YAlertResponder
{
public:
    virtual ~YAlertResponder() = default;
    // Shows the text and returns when the user has closed the alert.
    virtual void ShowAlert(const YString& text) = 0;
};

// Installs a responder (null restores the default, which writes the text to
// standard error); returns the previous one (null for the default).
YAlertResponder* SetAlertResponder(YAlertResponder* responder) noexcept;

// Shows the text in a modal alert.
void ShowMessageBox(const YString& text);
