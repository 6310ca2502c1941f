#include "framework/values/YContent.h"

YContent::YContent() : YRefCountedObject(new YContentData) {}

YContent YContent::FromText(const YString& text)
{
    return YContent(new YTextContentData(text));
}

YString YContent::GetText() const
{
    if (const auto* textData = dynamic_cast<const YTextContentData*>(data_))
        return textData->text;
    return YString();
}
