/*
 * Routes display text in both directions through the text callback when one is set, else through
 * the derived type's FormatText and ParseText, and turns item indices into positions for
 * GetContentAt and SetNormalized.
 */
#include "framework/values/YValue.h"

#include "framework/platform/YXMLItem.h"

void YValue::LoadDefinition(YXMLItem& element)
{
    if (element.HasAttribute("id"))
        SetKeyName(element.GetAttribute());
}

YString YValue::GetText()
{
    if (!callback_)
        return FormatText();
    YString result;
    callback_(result, *this, YString());
    return result;
}

YContent YValue::GetContent()
{
    return YContent::FromText(GetText());
}

bool YValue::SetText(const YString& text)
{
    bool changed = true;
    if (callback_)
    {
        YString ignored;
        // By the callback's contract an empty text only asks for display, so nothing is parsed
        // then, yet changed stays true.
        callback_(ignored, *this, text);
    }
    else
    {
        changed = ParseText(text);
    }
    Validate();
    return changed;
}

std::optional<YHertzRange> YValue::GetHertzRange() const
{
    return std::nullopt;
}

double YValue::ItemPosition(int index, int count) noexcept
{
    // Item 2 of 5 lies at 2 / 4 = 0.5. A single item would divide by zero, so it gets position 0.
    return count > 1 ? double(index) / double(count - 1) : 0.0;
}

YContent YValue::GetItemContent(int index) const
{
    return GetContentAt(ItemPosition(index, GetItemCount()));
}

bool YValue::SetItemIndex(int index)
{
    return SetNormalized(ItemPosition(index, GetItemCount()));
}

void YValue::SetTextCallback(YValueTextCallback callback, YObject* context) noexcept
{
    BorrowCallbackContext(context);
    callback_ = callback;
}

void YValue::SetTextCallback(YValueTextCallback callback, std::unique_ptr<YObject> context) noexcept
{
    OwnCallbackContext(std::move(context));
    callback_ = callback;
}
