/*
 * Decides unit by unit which characters a text may hold: a few ASCII range tests are combined into
 * the filters' Accepts methods, and the accessors hand out shared constant instances. The Accepts
 * methods here read one UTF-16 unit through the pointer, which must therefore be valid, and know
 * nothing of its neighbours.
 */
#include "framework/core/YCharFilter.h"

namespace YCharFilter
{
namespace
{
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsHexLetter(char16_t c)
{
    return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

const FloatFilter kFloat;
const IntegerFilter kInteger;
const IntegerHexaFilter kIntegerHexa;
const AlphaStrictFilter kAlphaStrict;
const AlphaFilter kAlpha;
const LettersFilter kLetters;
const AllFilter kAll;
} // namespace

bool FloatFilter::Accepts(const char16_t* c) const
{
    // Only the characters are checked, not their order: "1-.2" passes unit by unit, while a plus
    // sign, an exponent letter or a decimal comma is refused.
    return IsDigit(*c) || *c == u'-' || *c == u'.';
}
bool IntegerFilter::Accepts(const char16_t* c) const
{
    return IsDigit(*c) || *c == u'-';
}
bool IntegerHexaFilter::Accepts(const char16_t* c) const
{
    return IsDigit(*c) || IsHexLetter(*c);
}
bool AlphaStrictFilter::Accepts(const char16_t* c) const
{
    return IsDigit(*c) || IsLetter(*c);
}
bool AlphaFilter::Accepts(const char16_t* c) const
{
    return IsDigit(*c) || IsLetter(*c) || *c == u' ' || *c == u'-' || *c == u'.';
}
bool LettersFilter::Accepts(const char16_t* c) const
{
    return IsLetter(*c);
}

const Interface& Float()
{
    return kFloat;
}
const Interface& Integer()
{
    return kInteger;
}
const Interface& IntegerHexa()
{
    return kIntegerHexa;
}
const Interface& AlphaStrict()
{
    return kAlphaStrict;
}
const Interface& Alpha()
{
    return kAlpha;
}
const Interface& Letters()
{
    return kLetters;
}
const Interface& All()
{
    return kAll;
}

} // namespace YCharFilter
