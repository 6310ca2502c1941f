#pragma once

#include "framework/core/YString.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"

// A push button whose caption is a small rich text: a bold title over an
// explanatory paragraph, with an optional standard icon at its left. The
// title and the text are rich text (the caller translated them); the
// caption wraps, so the button grows with its text. Malformed markup throws
// the rich-text parser's error. No click handler of its own.
//
// Threads: GUI thread only.
class YButtonWithInfo : public YButton
{
public:
    // An icon outside the standard icons (such as -1) shows none.
    YButtonWithInfo(YControl* parent, const YString& identifier, const YString& title, const YString& text,
                    YStdIcon icon);
};

// A check box whose caption is a bold title over an explanatory paragraph
// (rich text, shown as written: the style's capitals do not apply).
class YCheckBoxWithInfo : public YCheckBox
{
public:
    YCheckBoxWithInfo(YControl* parent, const YString& identifier, const YString& title, const YString& text,
                      const YByteLink& link);
};
