#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "tests/support/TestData.h"

// A tree in one line, for comparisons that print readably:
// name[attr=value ...]{text}(children). Attributes of equal names (which only
// the parser makes) are listed in value order, so that their order does not
// count.
inline std::string DescribeTree(const YXMLItem& item)
{
    std::string out = item.GetName().ToStdString();
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const YAttribute* attribute : item.Attributes())
        attributes.emplace_back(attribute->name.ToStdString(), attribute->value.ToStdString());
    std::sort(attributes.begin(), attributes.end(),
              [](const auto& a, const auto& b)
              {
                  const int64_t order =
                      YString::Compare(YString::FromUTF8Text(a.first.c_str()), YString::FromUTF8Text(b.first.c_str()));
                  return order != 0 ? order < 0 : a.second != b.second ? a.second < b.second : a.first < b.first;
              });
    if (!attributes.empty())
    {
        out += "[";
        for (size_t i = 0; i < attributes.size(); ++i)
            out += (i ? " " : "") + attributes[i].first + "=" + attributes[i].second;
        out += "]";
    }
    if (!item.GetText().IsEmpty())
        out += "{" + item.GetText().ToStdString() + "}";
    if (!item.SubItems().IsEmpty())
    {
        out += "(";
        for (int32_t i = 0; i < item.SubItems().Count(); ++i)
            out += (i ? " " : "") + DescribeTree(*item.SubItems()[i]);
        out += ")";
    }
    return out;
}

inline void SetBytes(YMemoryStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, YStream::kSeekFromStart);
}

inline std::string BytesOf(YMemoryStream& stream)
{
    stream.Seek(0, YStream::kSeekFromStart);
    std::string bytes(size_t(stream.GetSize()), '\0');
    stream.Read(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

// Loads the bytes into the item; the result of Load.
inline bool LoadBytes(YXMLItem& item, const std::string& bytes, YXMLRootEnd rootEnd = YXMLRootEnd::MayStayOpen)
{
    YMemoryStream stream;
    SetBytes(stream, bytes);
    return item.Load(stream, rootEnd);
}

// DescribeTree of the bytes loaded into a new item.
inline std::string ParsedTree(const std::string& bytes)
{
    YXMLItem item;
    LoadBytes(item, bytes);
    return DescribeTree(item);
}

inline std::string SavedBytes(const YXMLItem& item, bool compact, const char* encoding = "utf-8")
{
    YMemoryStream stream;
    item.Save(stream, compact, encoding);
    return BytesOf(stream);
}

// A file of tests/data/xml/.
inline std::string XMLFixturePath(const std::string& name)
{
    return TestDataFolder() + "/xml/" + name;
}
