#pragma once

#include "framework/core/YString.h"
#include "framework/values/YContent.h"

class YControl;

// Asks a question in a modal message window of the owner's window (the
// translation of "Question" as title when the title is empty) with the
// buttons "Yes" and "No", Yes or No being the default one; Escape does not
// close it, and closing it otherwise counts as No. True when the user
// answered Yes. The window manager's forced cursor is suspended meanwhile.
// GUI thread only.
bool AskQuestion(const YContent& message, YControl* owner, bool yesIsDefault, const YString& title);
