#include "framework/platform/YMLParser.h"

#include <algorithm>

#include "framework/core/YMemory.h"
#include "framework/platform/XMLEntitySet.h"

namespace
{
// Up to this many attributes a tag sorts them by insertion; beyond, by merging.
constexpr int32_t kInsertionSortLimit = 16;

bool NameLess(const YAttribute* a, const YAttribute* b) noexcept
{
    return CompareMarkupNames(a->name, b->name) < 0;
}
} // namespace

bool SortMarkupAttributes(YAttributeList& attributes)
{
    YAttribute** items = attributes.Items();
    const int32_t count = attributes.Count();
    if (count < 2)
        return true;
    if (count <= kInsertionSortLimit)
    {
        bool ordered = true;
        for (int32_t i = 1; i < count; ++i)
        {
            YAttribute* added = items[i];
            if (NameLess(items[i - 1], added))
                continue; // already in order, as in every document this system writes
            ordered = false;
            const int32_t at = int32_t(std::lower_bound(items, items + i - 1, added, NameLess) - items);
            std::move_backward(items + at, items + i, items + i + 1);
            items[at] = added;
        }
        return ordered;
    }
    // Names already in order, as every document this system writes has
    // them, are compared once each and left as they are.
    int32_t rising = 1;
    while (rising < count && NameLess(items[rising - 1], items[rising]))
        ++rising;
    if (rising == count)
        return true;
    std::reverse(items, items + count);
    std::stable_sort(items, items + count, NameLess);
    return false;
}

const YAttribute* FindEncodingAttribute(const YAttributeList& attributes) noexcept
{
    for (const YAttribute* attribute : attributes)
        if (YString::Compare(attribute->name, "encoding") == 0)
            return attribute;
    return nullptr;
}

YString DecodeMarkupEntities(YString text)
{
    return text.DecodeEntities(XMLEntityList(), kXMLEntityCount);
}

YMLParser::~YMLParser() = default;

void YMLParser::ThrowTooManyNodes()
{
    ThrowMarkupError(kXMLNodesError);
}

bool YMLParser::ParseElements(YMLInput& input)
{
    YAttributeList attributes;
    int constructs = 0;
    for (;;)
    {
        const YString text = DecodeMarkupEntities(input.ReadTextUntil(u'<'));
        if (!text.IsEmpty() && OnText(text))
            return constructs > 0;
        if (input.IsAtEnd())
            return constructs > 0;

        switch (input.NextDelimiter())
        {
        case u'/':
        {
            const YString name = input.ReadName();
            if (input.NextDelimiter() != u'>')
                ThrowMarkupError("Invalid closing element syntax.");
            if (OnElement(name, attributes, true))
                return true;
            break;
        }
        case u'!':
            ParseExclamation(input);
            break;
        case 0:
            if (ParseTag(input, attributes))
                return true;
            break;
        default: // a stray '<' before < > " or =
            break;
        }
        ++constructs;
    }
}

// After "<!": a CDATA section, a comment or a declaration.
void YMLParser::ParseExclamation(YMLInput& input)
{
    const YChar c = input.NextNonSpace();
    if (c == u'[')
    {
        const YString kind = input.ReadTextUntil(u'[');
        YString content = input.ReadUntilSequence("]]>");
        if (YString::Compare(kind, "CDATA") == 0)
        {
            content.Trim();
            if (!content.IsEmpty())
                OnText(content);
        }
    }
    else if (c == u'-')
        input.ReadUntilSequence("-->");
    else
        input.ReadDelimited(u'>', true);
}

// After "<" and a name character: a start tag, an empty element or a
// processing instruction. True when a callback ended the parse.
bool YMLParser::ParseTag(YMLInput& input, YAttributeList& attributes)
{
    const YString name = input.ReadName();
    if (name.IsEmpty())
        ThrowMarkupError("No element name found.");
    CountNode();

    bool selfClosed = false;
    bool openingDone = false;
    YChar end = 0;
    for (;;)
    {
        end = input.NextDelimiter();
        if (end != 0)
            break;
        YString attributeName = input.ReadName();
        if (attributeName.Length() == 1 && attributeName.CharAt(0) == u'?')
        {
            if (input.NextDelimiter() != u'>')
                ThrowMarkupError("Invalid special element sequence.");
            selfClosed = true;
            openingDone = true;
            break;
        }
        if (input.NextDelimiter() != u'=')
            ThrowMarkupError("Invalid character found where attribute expected.");
        YString value = input.NextDelimiter() == u'"' ? input.ReadDelimited(u'"', false) : input.ReadName();
        attributes.Add(
            YMakeUnique<YAttribute>(YAttribute{std::move(attributeName), DecodeMarkupEntities(std::move(value))}));
        CountNode();
    }
    SortMarkupAttributes(attributes);

    if (!openingDone)
    {
        if (end == u'/')
        {
            if (input.NextDelimiter() != u'>')
                ThrowMarkupError("Invalid element finishing sequence.");
            // A declaration ("<?name/>") opens no element, so none is left open.
            if (name.CharAt(0) != u'?' && OnElement(name, attributes, false))
                return true;
            selfClosed = true;
        }
        else if (end != u'>')
            ThrowMarkupError("Special character found where attribute expected.");
    }

    if (name.CharAt(0) == u'?')
    {
        const YAttribute* encoding = FindEncodingAttribute(attributes);
        if (encoding && input.HasReader())
            input.SwitchEncoding(encoding->value);
    }
    else if (OnElement(name, attributes, selfClosed))
        return true;
    // The element took its attributes; a declaration's are dropped. An empty
    // list keeps its block for the next tag.
    if (!attributes.IsEmpty())
        attributes.Clear();
    return false;
}
