#pragma once

#include <algorithm>

#include "framework/core/YString.h"
#include "framework/platform/XMLNameCompare.h"
#include "framework/platform/YMLInput.h"
#include "framework/platform/YXMLItem.h"

// Orders two markup names as YString::Compare does.
inline int64_t CompareMarkupNames(const YString& a, const YString& b) noexcept
{
    return CompareXMLNames(a, b);
}

// Sorts attributes collected in document order as if each had been inserted
// before the first one whose name is greater or equal: by name, and of equal
// names the later one first. True when they stood in strictly increasing
// order already, so that no two names compare equal.
bool SortMarkupAttributes(YAttributeList& attributes);
// The first attribute named "encoding" (letter case ignored), or null.
const YAttribute* FindEncodingAttribute(const YAttributeList& attributes) noexcept;
// The text with the six XML entities decoded.
YString DecodeMarkupEntities(YString text);

// The framework's tolerant markup parser: elements, attributes (double-quoted
// or single words), text, the six XML entities, comments, CDATA sections,
// skipped declarations and processing instructions, whose "encoding"
// attribute switches the input's codec. It reports elements and text to the
// two callbacks of a derived class, which builds what it needs (an XML tree,
// rich text). One parse runs on the caller's thread.
class YMLParser
{
public:
    YMLParser() = default;
    YMLParser(const YMLParser&) = delete;
    YMLParser& operator=(const YMLParser&) = delete;
    virtual ~YMLParser();

    // Parses to the end of the input or until a callback returns true. True
    // when OnElement ended the parse; otherwise whether any markup construct
    // was completed. Errors are the markup errors of ThrowMarkupError.
    bool ParseElements(YMLInput& input);

protected:
    // A start tag (closing false) or an end tag or the end of an empty
    // element (closing true). The attributes are sorted by name; the callee
    // may take them. True ends the parse.
    virtual bool OnElement(const YString& name, YAttributeList& attributes, bool closing) = 0;
    // Text between tags, entities decoded. True ends the parse.
    virtual bool OnText(const YString& text) = 0;
    // Counts an element or an attribute read; past the node limit
    // (kMaxXMLNodes unless set lower), throws the markup error kXMLNodesError.
    void CountNode()
    {
        if (++nodes_ > maxNodes_)
            ThrowTooManyNodes();
    }
    bool HasTooManyNodes() const noexcept { return nodes_ > maxNodes_; }
    // How many more nodes CountNode takes, and counting many at once (a
    // parser that keeps its own count hands it on when it passes the limit).
    int32_t NodesLeft() const noexcept { return maxNodes_ - nodes_; }
    void CountNodes(int32_t count)
    {
        nodes_ += count;
        if (nodes_ > maxNodes_)
            ThrowTooManyNodes();
    }

public:
    void SetNodeLimit(int32_t maxNodes) noexcept { maxNodes_ = std::min(maxNodes, kMaxXMLNodes); }

private:
    [[noreturn]] static void ThrowTooManyNodes();
    bool ParseTag(YMLInput& input, YAttributeList& attributes);
    void ParseExclamation(YMLInput& input);

    int32_t nodes_ = 0;
    int32_t maxNodes_ = kMaxXMLNodes;
};
