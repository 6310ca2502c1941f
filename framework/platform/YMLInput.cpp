/*
 * Scans markup one line at a time, with position_ as the shared cursor into the units_ of line_.
 * When a line is used up, EnsureInput fetches the next through the reader's codec and reports the
 * line end as a space. The primitives leave the cursor just after what they consumed, so a parser
 * can mix them freely.
 */
#include "framework/platform/YMLInput.h"

#include <array>
#include <cstdint>

#include "framework/core/UnitSearch.h"
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/TextReader.h"

namespace
{
constexpr int kSpace = 1;
constexpr int kDelimiter = 2;

// Covers every control character, among them tabs, line ends and zero, as well as the space.
constexpr bool IsYMLSpace(YChar c) noexcept
{
    return c <= 32;
}

// Looked up per character of every name: one table for the ASCII range.
constexpr auto kClasses = []
{
    std::array<uint8_t, 128> classes{};
    for (int i = 0; i <= 32; ++i)
        classes[size_t(i)] = kSpace;
    for (const char delimiter : {'<', '>', '"', '/', '!', '='})
        classes[size_t(delimiter)] = kDelimiter;
    return classes;
}();

inline int ClassOf(YChar c) noexcept
{
    // Characters from 128 up count as name characters; the test also keeps the index inside the
    // table.
    return c < 128 ? kClasses[c] : 0;
}
} // namespace

void ThrowMarkupError(const char* reason)
{
    YString message = YTranslate("Invalid file contents. ");
    message.Append(YTranslate(reason));
    throw YException(YString(), message, YExceptionCode::StreamData);
}

YMLInput::YMLInput(TextReader& reader) noexcept : reader_(&reader) {}

YMLInput::YMLInput(const YString& text) : line_(text)
{
    // The scanner reads units directly; a borrowed 8-bit text gets widened.
    line_.Reserve(line_.Length() + 1);
    units_ = line_.OwnedUnits();
    length_ = line_.Length();
    // A whole text counts as a line already read. Once it is used up, ReadNextLine fails for lack
    // of a reader and the input ends.
    hasLine_ = true;
}

void YMLInput::SwitchEncoding(const YString& encoding)
{
    // The current line is already decoded and stays as it is.
    if (reader_)
        reader_->codec = &FindCodecByName(encoding);
}

bool YMLInput::ReadNextLine()
{
    if (!reader_ || !reader_->codec->ReadLine(reader_->buffer, line_))
        return false;
    // A line read by a codec is owned (or empty).
    units_ = line_.OwnedUnits();
    length_ = line_.Length();
    position_ = 0;
    return true;
}

bool YMLInput::EnsureInput(bool& passedLineEnd)
{
    // A loop rather than a single test, because empty lines have no character to offer.
    while (position_ >= length_)
    {
        // Once the end is reached it stays reached, and the reader is not asked again.
        if (atEnd_ || !ReadNextLine())
        {
            atEnd_ = true;
            return false;
        }
        // Nothing precedes the first line, so fetching it passes no line end.
        if (hasLine_)
            passedLineEnd = true;
        hasLine_ = true;
    }
    return true;
}

bool YMLInput::EnsureInput()
{
    bool passedLineEnd = false;
    return EnsureInput(passedLineEnd);
}

// Handles the current line only and leaves line changes to SkipSpacesOnNextLines.
inline bool YMLInput::SkipSpaces(bool& passedSpace)
{
    for (; position_ < length_; ++position_)
    {
        if (!IsYMLSpace(units_[position_]))
            return true;
        passedSpace = true;
    }
    return SkipSpacesOnNextLines(passedSpace);
}

bool YMLInput::SkipSpacesOnNextLines(bool& passedSpace)
{
    while (EnsureInput(passedSpace))
    {
        for (; position_ < length_; ++position_)
        {
            if (!IsYMLSpace(units_[position_]))
                return true;
            passedSpace = true;
        }
    }
    return false;
}

YChar YMLInput::NextDelimiter()
{
    bool passedSpace = false;
    // The spaces stay consumed even when 0 is returned, so a ReadName that follows starts at the
    // same character.
    if (!SkipSpaces(passedSpace) || ClassOf(units_[position_]) != kDelimiter)
        return 0;
    return units_[position_++];
}

YChar YMLInput::NextNonSpace()
{
    bool passedSpace = false;
    if (!SkipSpaces(passedSpace))
        return 0;
    return units_[position_++];
}

YString YMLInput::ReadName()
{
    bool passedSpace = false;
    if (!SkipSpaces(passedSpace))
        return YString();
    // The cursor stays on the delimiter, so a caller that loops on ReadName must consume it, for
    // example with NextDelimiter.
    if (ClassOf(units_[position_]) == kDelimiter)
        return names_.Get(units_ + position_, 1);
    const int start = position_;
    // The end of the line also ends a name, so names never span lines.
    while (position_ < length_ && ClassOf(units_[position_]) == 0)
        ++position_;
    YString name = names_.Get(units_ + start, position_ - start);
    if (position_ < length_ && IsYMLSpace(units_[position_]))
        ++position_;
    return name;
}

YString YMLInput::ReadTextUntil(YChar stop)
{
    YString text;
    // Set when spaces or a line end were passed but not yet written. Reading " a  b <" up to '<'
    // gives " a b ", with each run reduced to one space.
    bool space = false;
    while (EnsureInput(space))
    {
        const int stopAt = FindUnit(units_, position_, length_, stop);
        // Leading spaces are passed first, so a line holding nothing else does not grow the text.
        while (position_ < stopAt && IsYMLSpace(units_[position_]))
        {
            space = true;
            ++position_;
        }
        if (position_ < stopAt)
        {
            // Room for the rest of this line's text at once; the words and
            // single spaces in place of the runs of spaces go there directly.
            text.Reserve(text.Length() + stopAt - position_ + 3);
            YChar* target = text.MutableUnits();
            int length = text.Length();
            for (; position_ < stopAt; ++position_)
            {
                const YChar c = units_[position_];
                if (IsYMLSpace(c))
                {
                    space = true;
                    continue;
                }
                // Within a line each space written stands for at least one read; only a space
                // carried in from before needs extra room.
                if (space)
                    target[length++] = u' ';
                space = false;
                target[length++] = c;
            }
            text.SetLengthAfterWrite(length);
        }
        if (stopAt < length_)
        {
            ++position_;
            if (space)
            {
                // Whitespace between tags is common: a lone space borrows a literal.
                if (text.IsEmpty())
                    return YString(" ");
                text.AppendChar(u' ');
            }
            return text;
        }
    }
    // Running out of input is no error here, and a space still waiting is dropped. ParseElements
    // tells this case by IsAtEnd.
    return text;
}

YString YMLInput::ReadDelimited(YChar stop, bool collapse)
{
    if (collapse)
        return ReadTextUntil(stop);
    YString text;
    while (EnsureInput())
    {
        const int start = position_;
        position_ = FindUnit(units_, position_, length_, stop);
        // Without a stop character on this line, the whole rest is taken and the search goes on in
        // the next line.
        text.AppendWide(units_ + start, position_ - start);
        if (position_ < length_)
        {
            ++position_;
            return text;
        }
    }
    ThrowMarkupError("No ending delimiter found.");
}

YString YMLInput::ReadUntilSequence(const YString& terminator)
{
    YString text;
    bool passedSpace = false;
    while (SkipSpaces(passedSpace))
    {
        const int start = position_;
        while (position_ < length_ && !IsYMLSpace(units_[position_]))
            ++position_;
        const YString word = YString::FromWide(units_ + start, position_ - start);
        // The search covers one word at a time, so a terminator containing a space is never found.
        // An empty one is never found either, and the input runs to the error below.
        const int found = terminator.IsEmpty() ? -1 : word.FindNoCase(terminator, 0);
        const int kept = found >= 0 ? found : word.Length();
        // A terminator standing alone adds neither text nor a joining space.
        if (kept > 0)
        {
            if (!text.IsEmpty())
                text.AppendChar(u' ');
            text.AppendWide(units_ + start, kept);
        }
        if (found >= 0)
        {
            // The rest of the word stays unread: in "a]]>b" the match is at 1, so the cursor moves
            // to 4, on 'b'.
            position_ = start + found + terminator.Length();
            return text;
        }
    }
    ThrowMarkupError("No ending delimiter found.");
}
