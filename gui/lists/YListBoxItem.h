#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YListItemFlags.h"
#include "gui/lists/YListItemData.h"

// A row with a rich content (text, rich text, icon or bitmap, with font,
// alignment and borders), shared with whoever else shows it: the row of the
// plain list box and of the preset lists. Its text is its content's text.
struct YListBoxItem
{
    YListBoxItem() = default;
    explicit YListBoxItem(const YContent& content, YListItemFlag flags = YListItemFlag::NewRow)
        : flags(flags), content(content)
    {
    }

    YString GetText() const { return content.GetText(); }
    YContent GetContent() const { return content; }

    YListItemFlag flags = YListItemFlag::NewRow;
    YContent content;
    YListItemData data;
};

// A row that keeps only a text: the row of string lists. It is painted and
// measured as one line of plain text, however many lines the text has.
struct YStringListBoxItem
{
    YStringListBoxItem() = default;
    explicit YStringListBoxItem(const YString& text, YListItemFlag flags = YListItemFlag::NewRow)
        : flags(flags), text(text)
    {
    }

    YString GetText() const { return text; }
    // A new content on each call.
    YContent GetContent() const;

    YListItemFlag flags = YListItemFlag::NewRow;
    YString text;
    YListItemData data;
};
