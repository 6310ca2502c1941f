/*
 * Supplies the do-nothing defaults of a named item stored as one XML attribute, and keeps the
 * pointer pair that lets its callback context be owned or borrowed.
 */
#include "framework/values/YStorable.h"

#include "framework/platform/YXMLItem.h"

YStorable::~YStorable() = default;

YString YStorable::ToText()
{
    return YString();
}

void YStorable::FromText(const YString&) {}

bool YStorable::SetDefault()
{
    return false;
}

bool YStorable::SaveToXML(YXMLItem& item)
{
    item.SetAttribute(keyName_, ToText());
    return true;
}

void YStorable::LoadFromXML(YXMLItem& item)
{
    if (item.HasAttribute(keyName_))
        FromText(item.GetAttribute());
    else
        SetDefault();
}

void YStorable::BorrowCallbackContext(YObject* context) noexcept
{
    // Handing back the context already owned must not delete it, or context_ would dangle; any
    // other pointer, null included, ends the ownership.
    if (context != ownedContext_.get())
        ownedContext_.reset();
    context_ = context;
}

void YStorable::OwnCallbackContext(std::unique_ptr<YObject> context) noexcept
{
    ownedContext_ = std::move(context);
    context_ = ownedContext_.get();
}
