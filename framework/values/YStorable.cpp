#include "framework/values/YStorable.h"

#include "framework/platform/YXMLItem.h"

YStorable::~YStorable()
{
    ReplaceCallbackContext(nullptr, YContextOwnership::None);
}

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

void YStorable::ReplaceCallbackContext(YObject* context, YContextOwnership ownership) noexcept
{
    // Setting the owned context again must not delete it.
    if (ownership_ == YContextOwnership::Owned && context_ && context_ != context)
        delete context_;
    context_ = context;
    ownership_ = ownership;
}
