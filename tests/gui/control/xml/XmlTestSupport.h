#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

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
