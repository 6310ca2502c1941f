#pragma once

#include "framework/core/YString.h"
#include "framework/platform/MarkupNameCache.h"

struct TextReader;

// "Invalid file contents. " followed by the reason, both translated (code 256):
// the one error form of the markup readers.
[[noreturn]] void ThrowMarkupError(const char* reason);

// The markup parser's input: the lines of a text reader, or one whole text.
// Lines are read without their line ends; a line end counts as a space. The
// scanning primitives work on characters <= 32 ("spaces") and the delimiters
// < > " / ! = . One thread at a time.
class YMLInput
{
public:
    // Reads through the reader (not owned), which may change codec on the way.
    explicit YMLInput(TextReader& reader) noexcept;
    // Reads one text, without a reader.
    explicit YMLInput(const YString& text);
    YMLInput(const YMLInput&) = delete;
    YMLInput& operator=(const YMLInput&) = delete;

    bool IsAtEnd() const noexcept { return atEnd_; }
    bool HasReader() const noexcept { return reader_ != nullptr; }
    // Decodes the lines read from now on with the codec of that name.
    void SwitchEncoding(const YString& encoding);

    // True while a character is left (reading the next line as needed).
    bool EnsureInput();
    // Skips spaces; consumes and returns a delimiter, otherwise 0.
    YChar NextDelimiter();
    // Skips spaces; consumes and returns the next character (0 at the end).
    YChar NextNonSpace();
    // Skips spaces; a delimiter comes back as itself without being consumed,
    // otherwise the run of name characters (and one space after it is
    // consumed). Empty at the end.
    YString ReadName();
    // The words up to the stop character (consumed), joined by single spaces;
    // one space leads (trails) when spaces preceded the first word (the stop).
    YString ReadTextUntil(YChar stop);
    // Collapsed: as ReadTextUntil. Otherwise every character up to the stop
    // character unchanged, lines joined without separator; the end of the
    // input is an error.
    YString ReadDelimited(YChar stop, bool collapse);
    // The words up to the terminator (searched inside words, letter case
    // ignored), joined by single spaces; the end of the input is an error.
    YString ReadUntilSequence(const YString& terminator);

private:
    // EnsureInput that also tells when a line end was passed.
    bool EnsureInput(bool& passedLineEnd);
    bool ReadNextLine();
    bool SkipSpaces(bool& passedSpace);
    bool SkipSpacesOnNextLines(bool& passedSpace);

    TextReader* reader_ = nullptr;
    MarkupNameCache names_;
    YString line_;
    const YChar* units_ = nullptr; // line_'s units
    int length_ = 0;
    int position_ = 0;
    bool atEnd_ = false;
    bool hasLine_ = false; // a line has been read, so the next one follows a line end
};
