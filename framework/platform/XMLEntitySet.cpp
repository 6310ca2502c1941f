/*
 * Escapes text for XML by turning each entity character into a reference such as "&lt;".
 * EscapeXMLText passes the shared standard set to EscapeWithEntities, which takes the one-pass
 * route when the set holds a table and otherwise replaces one entity after another.
 * BuildXMLEscapeTable and ReleaseXMLEscapeTable switch a set between the two routes.
 */
#include "framework/platform/XMLEntitySet.h"

#include "framework/core/YMemory.h"

namespace
{
YString EntityReference(const YEntity& entity)
{
    YString reference("&");
    reference.Append(entity.name);
    reference.AppendChar(u';');
    return reference;
}

bool IsEscaped(const XMLEscapeTable& table, YChar c) noexcept
{
    // The range test must come first: it keeps wide characters from indexing past the 256 flags.
    return c <= 255 && table.escaped[c];
}

int FirstEscaped(const XMLEscapeTable& table, const YString& text) noexcept
{
    const int length = text.Length();
    if (const char* bytes = text.BorrowedBytes())
    {
        // Bytes from 0x80 widen to U+FF80 and above, which are never escaped.
        for (int i = 0; i < length; ++i)
            if (uint8_t(bytes[i]) < 0x80 && table.escaped[uint8_t(bytes[i])])
                return i;
        return -1;
    }
    const YChar* units = text.OwnedUnits();
    for (int i = 0; i < length; ++i)
        if (IsEscaped(table, units[i]))
            return i;
    return -1;
}

// One pass through the table: the runs between escaped characters are
// appended whole.
YString EscapeThroughTable(const XMLEscapeTable& table, const YString& text)
{
    const int first = FirstEscaped(table, text);
    if (first < 0)
        return text;
    YString source(text);
    // Only the local copy is widened; the caller's text stays as it is.
    if (source.IsBorrowed())
        source.Reserve(source.Length() + 1); // units to read: the 8-bit text widened
    const YChar* units = source.OwnedUnits();
    const int length = source.Length();
    YString result;
    result.Reserve(length + length / 8 + 16);
    // start marks the first unit not yet copied. For "a<b", first is 1: "a" and "&lt;" are
    // appended, start becomes 2, and the final append adds "b".
    int start = 0;
    for (int i = first; i < length; ++i)
    {
        if (!IsEscaped(table, units[i]))
            continue;
        result.AppendWide(units + start, i - start);
        result.Append(table.replacements[units[i]]);
        start = i + 1;
    }
    result.AppendWide(units + start, length - start);
    return result;
}
} // namespace

const YEntity* XMLEntityList() noexcept
{
    // Static storage keeps the pointer held by each XMLEntitySet valid.
    static const YEntity entities[kXMLEntityCount] = {
        {u'&', "amp"}, {u'<', "lt"}, {u'>', "gt"}, {u'\'', "apos"}, {u'"', "quot"}, {u'\n', "#10"},
    };
    return entities;
}

void BuildXMLEscapeTable(XMLEntitySet& set)
{
    auto table = YMakeUnique<XMLEscapeTable>();
    for (int i = 0; i < set.count; ++i)
    {
        const YEntity& entity = set.entities[i];
        // The table has no slot above 255, so such an entity would be replaced only on the route
        // without a table.
        if (entity.character > 255)
            continue;
        table->escaped[entity.character] = true;
        table->replacements[entity.character] = EntityReference(entity);
    }
    // Stored only once complete, so an exception while building leaves the set's earlier table in
    // place.
    set.table = std::move(table);
}

void ReleaseXMLEscapeTable(XMLEntitySet& set) noexcept
{
    set.table.reset();
}

YString EscapeWithEntities(const XMLEntitySet& set, const YString& text)
{
    if (set.table)
        return EscapeThroughTable(*set.table, text);
    // '&' comes first, so the '&' of a replacement is never replaced again.
    YString result(text);
    // Searching first avoids building a reference for a character that does not occur.
    for (int i = 0; i < set.count; ++i)
        if (result.FindChar(set.entities[i].character) >= 0)
            result.ReplaceChar(set.entities[i].character, EntityReference(set.entities[i]));
    return result;
}

const XMLEntitySet& StandardXMLEntities()
{
    // Built once (the static's guarded initialisation), then only read.
    static const XMLEntitySet set = []
    {
        XMLEntitySet built;
        BuildXMLEscapeTable(built);
        return built;
    }();
    return set;
}

YString EscapeXMLText(const YString& text)
{
    return EscapeWithEntities(StandardXMLEntities(), text);
}
