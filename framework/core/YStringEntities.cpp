// Decoding of named entities in YString.
#include "framework/core/YEntity.h"
#include "framework/core/YString.h"

namespace
{
// The entity whose "&name;" starts at the '&' at index at, or null. The ';'
// is required, so "&amplifier" is ordinary text.
const YEntity* EntityAt(const YString& text, int at, const YEntity* entities, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const YEntity& entity = entities[i];
        const int nameLength = entity.name.Length();
        const int terminator = at + 1 + nameLength;
        if (nameLength > 0 && terminator < text.Length() && text.CharAt(terminator) == u';' &&
            YString::Compare(text, at + 1, entity.name, 0, nameLength) == 0)
            return &entity;
    }
    return nullptr;
}
} // namespace

YString YString::DecodeEntities(const YEntity* entities, int count)
{
    const int first = FindChar(u'&');
    if (first < 0)
        return *this;
    // One pass, decoding in place (the write index never passes the read
    // index, and EntityAt only looks ahead of it): in an unshared block of
    // its own, else in a copy. A decoded '&' is never looked at again, and
    // many entities cost no more than few.
    const bool inPlace = HasRoomFor(length_ + 1);
    YString decoded;
    YChar* units;
    if (inPlace)
        units = MutableUnits();
    else
    {
        decoded.Reserve(length_ + 1);
        units = decoded.MutableUnits();
        CopyUnitsTo(units, 0, length_);
    }
    int written = first;
    for (int i = first; i < length_;)
    {
        const YChar c = units[i];
        const YEntity* entity = c == u'&' ? EntityAt(*this, i, entities, count) : nullptr;
        if (entity)
        {
            units[written++] = entity->character;
            i += entity->name.Length() + 2;
        }
        else
        {
            units[written++] = c;
            ++i;
        }
    }
    if (inPlace)
        SetLengthAfterWrite(written);
    else
    {
        decoded.SetLengthAfterWrite(written);
        *this = decoded;
    }
    return *this;
}
