#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"

// The root element of a GUI description written as XML text.
inline std::unique_ptr<YXMLItem> ParseXml(const char* text)
{
    YMemoryStream stream;
    stream.Write(text, int32_t(std::strlen(text)));
    stream.Seek(0, YStream::kSeekFromStart);
    auto root = std::make_unique<YXMLItem>();
    EXPECT_TRUE(root->Load(stream)) << text;
    return root;
}

// Loads one element of a row set into a window twice: as the window's own
// child and inside a vertical layout with the identifier "InLayout". The
// caller checks what each copy was built as.
inline void LoadRowBothWays(YControl& window, const char* element)
{
    YXMLItem description("window");
    description.AddSubItem(element);
    description.AddSubItem("vertical")->AddSubItem(element)->SetAttribute("id", "InLayout");
    window.LoadFromXML(description);
}
