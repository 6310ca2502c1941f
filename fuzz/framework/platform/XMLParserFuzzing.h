#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLParser.h"
#include "fuzz/FuzzExpectations.h"

// The failures the XML loaders document for bad input: markup errors, the two
// errors of the tree builder and an unknown encoding in a declaration.
inline void RethrowUnlessXMLFailure(const YException& e)
{
    const std::string message = e.GetMessage().ToStdString();
    if (e.GetCode() == 256 && message.rfind("Invalid file contents. ", 0) == 0)
        return;
    if (message.rfind("No codec found for encoding ", 0) == 0)
        return;
    RethrowUnlessExpected(e, {"Text outside of any element.", "The XML does not contain any elements."});
}

// Reads fuzz bytes as an XML document into root; false when they hold none
// or fail in one of the documented ways.
inline bool LoadFuzzedXML(const uint8_t* data, size_t size, YXMLItem& root)
{
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    try
    {
        return root.Load(stream);
    }
    catch (const YException& e)
    {
        RethrowUnlessXMLFailure(e);
        return false;
    }
}

// Trees the writer can reproduce exactly: no names the parser would read as
// processing instructions, and only characters the UTF-8 codec carries both
// ways (no surrogates, no byte-order mark).
inline bool IsWritableText(const YString& text)
{
    for (int i = 0; i < text.Length(); ++i)
    {
        const YChar c = text.CharAt(i);
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF)
            return false;
    }
    return true;
}

inline bool IsWritableTree(const YXMLItem& item)
{
    if (item.GetName().IsEmpty() || item.GetName().CharAt(0) == u'?' || !IsWritableText(item.GetName()) ||
        !IsWritableText(item.GetText()))
        return false;
    for (const YAttribute* attribute : item.Attributes())
        if (!IsWritableText(attribute->name) || !IsWritableText(attribute->value))
            return false;
    return std::all_of(item.SubItems().begin(), item.SubItems().end(),
                       [](const YXMLItem* subitem) { return IsWritableTree(*subitem); });
}

// Equal trees, attributes in the same order (names that differ only in
// letter case too: a document read and written again is the same document).
inline bool SameTrees(const YXMLItem& a, const YXMLItem& b)
{
    if (!(a.GetName() == b.GetName()) || !(a.GetText() == b.GetText()) ||
        a.Attributes().Count() != b.Attributes().Count() || a.SubItems().Count() != b.SubItems().Count())
        return false;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const auto pairsOf = [](const YXMLItem& item)
    {
        Pairs pairs;
        for (const YAttribute* attribute : item.Attributes())
            pairs.emplace_back(attribute->name.ToStdString(), attribute->value.ToStdString());
        return pairs;
    };
    if (pairsOf(a) != pairsOf(b))
        return false;
    for (int32_t i = 0; i < a.SubItems().Count(); ++i)
        if (!SameTrees(*a.SubItems()[i], *b.SubItems()[i]))
            return false;
    return true;
}

// Writes the tree in every form and checks that each reads back unchanged.
inline void CheckXMLRoundTrips(const YXMLItem& item)
{
    if (!IsWritableTree(item))
        return;
    for (int form = 0; form < 3; ++form)
    {
        YMemoryStream stream;
        if (form == 2)
            item.SaveCompressed(stream, "utf-8");
        else
            item.Save(stream, form == 1, "utf-8");
        stream.Seek(0, YStream::kSeekFromStart);
        YXMLItem loaded;
        if (form == 2)
            loaded.LoadCompressedOrPlain(stream);
        else
            FuzzCheck(loaded.Load(stream), "written XML has no markup");
        FuzzCheck(SameTrees(item, loaded), "written XML reads back differently");
    }
}

// The same trees to the last detail: names, texts and attributes in order.
inline bool IdenticalTrees(const YXMLItem& a, const YXMLItem& b)
{
    if (!(a.GetName() == b.GetName()) || !(a.GetText() == b.GetText()) ||
        a.Attributes().Count() != b.Attributes().Count() || a.SubItems().Count() != b.SubItems().Count())
        return false;
    for (int32_t i = 0; i < a.Attributes().Count(); ++i)
        if (!(a.Attributes()[i]->name == b.Attributes()[i]->name) ||
            !(a.Attributes()[i]->value == b.Attributes()[i]->value))
            return false;
    for (int32_t i = 0; i < a.SubItems().Count(); ++i)
        if (!IdenticalTrees(*a.SubItems()[i], *b.SubItems()[i]))
            return false;
    return true;
}

// What one load gave: the result or the error, and where the stream stood.
struct XMLLoadOutcome
{
    bool parsed = false;
    bool failed = false;
    std::string error;
    int64_t position = 0;
};

inline XMLLoadOutcome LoadWithPath(const uint8_t* data, size_t size, YXMLItem& item, bool bytePath)
{
    XMLLoadOutcome outcome;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    try
    {
        outcome.parsed = YLibraryInternals::YXMLParser::Load(item, stream, bytePath);
    }
    catch (const YException& e)
    {
        RethrowUnlessXMLFailure(e);
        outcome.failed = true;
        outcome.error = std::to_string(e.GetCode()) + " " + e.GetMessage().ToStdString();
    }
    outcome.position = stream.GetPosition();
    return outcome;
}

// The loader's byte path and its general parser give the same tree, the
// same error and leave the stream at the same place.
inline void CheckBytePathAgrees(const uint8_t* data, size_t size)
{
    YXMLItem fast("before");
    YXMLItem general("before");
    const XMLLoadOutcome a = LoadWithPath(data, size, fast, true);
    const XMLLoadOutcome b = LoadWithPath(data, size, general, false);
    FuzzCheck(a.parsed == b.parsed && a.failed == b.failed && a.error == b.error, "byte path result differs");
    FuzzCheck(a.position == b.position, "byte path reads the stream differently");
    FuzzCheck(IdenticalTrees(fast, general), "byte path builds another tree");
}

// Loads arbitrary bytes as plain XML and through LoadCompressedOrPlain; what
// loads must survive the writer.
inline void FuzzXMLParser(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    CheckBytePathAgrees(data, size);
    for (const bool compressedOrPlain : {false, true})
    {
        YMemoryStream stream;
        stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
        YXMLItem item;
        try
        {
            if (compressedOrPlain)
                item.LoadCompressedOrPlain(stream);
            else
                item.Load(stream);
        }
        catch (const YException& e)
        {
            RethrowUnlessXMLFailure(e);
            continue;
        }
        CheckXMLRoundTrips(item);
    }
}
