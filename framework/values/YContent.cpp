#include "framework/values/YContent.h"

#include "framework/core/YMemory.h"

YContent::YContent() : YRefCountedObject(YMakeUnique<YContentData>()) {}

YContent YContent::FromText(const YString& text)
{
    return YContent(YMakeUnique<YTextContentData>(text));
}

YString YContent::GetText() const
{
    if (const auto* textData = dynamic_cast<const YTextContentData*>(data_))
        return textData->text;
    return YString();
}
