#include "framework/platform/XMLEntitySet.h"

namespace
{
constexpr int kChunkSize = 1024;

YString EntityReference(const YEntity& entity)
{
    YString reference("&");
    reference.Append(entity.name);
    reference.AppendChar(u';');
    return reference;
}

int FirstEscaped(const XMLEscapeTable& table, const YString& text) noexcept
{
    const int length = text.Length();
    for (int i = 0; i < length; ++i)
    {
        const YChar c = text.CharAt(i);
        if (c <= 255 && table.escaped[c])
            return i;
    }
    return -1;
}

// One pass through the table, output gathered a chunk at a time.
YString EscapeThroughTable(const XMLEscapeTable& table, const YString& text)
{
    const int first = FirstEscaped(table, text);
    if (first < 0)
        return text;
    YString result;
    result.Reserve(text.Length() + text.Length() / 8 + 16);
    YChar chunk[kChunkSize];
    int pending = 0;
    const auto flush = [&]
    {
        result.AppendWide(chunk, pending);
        pending = 0;
    };
    const int length = text.Length();
    for (int i = 0; i < length; ++i)
    {
        const YChar c = text.CharAt(i);
        if (c <= 255 && table.escaped[c])
        {
            flush();
            result.Append(table.replacements[c]);
            continue;
        }
        if (pending == kChunkSize)
            flush();
        chunk[pending++] = c;
    }
    flush();
    return result;
}
} // namespace

const YEntity* XMLEntityList() noexcept
{
    static const YEntity entities[kXMLEntityCount] = {
        {u'&', "amp"}, {u'<', "lt"}, {u'>', "gt"}, {u'\'', "apos"}, {u'"', "quot"}, {u'\n', "#10"},
    };
    return entities;
}

void BuildXMLEscapeTable(XMLEntitySet& set)
{
    auto table = std::make_unique<XMLEscapeTable>();
    for (int i = 0; i < set.count; ++i)
    {
        const YEntity& entity = set.entities[i];
        if (entity.character > 255)
            continue;
        table->escaped[entity.character] = true;
        table->replacements[entity.character] = EntityReference(entity);
    }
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
    for (int i = 0; i < set.count; ++i)
        if (result.FindChar(set.entities[i].character) >= 0)
            result.ReplaceChar(set.entities[i].character, EntityReference(set.entities[i]));
    return result;
}

YString EscapeXMLText(const YString& text)
{
    // Built once (the static's guarded initialisation), then only read.
    static const XMLEntitySet set = []
    {
        XMLEntitySet built;
        BuildXMLEscapeTable(built);
        return built;
    }();
    return EscapeWithEntities(set, text);
}
