/*
 * Looks a text up in the table for the matching name list and casts the result to the enum.
 */
#include "framework/core/YLocaleNames.h"

#include "framework/core/YEnumNameTable.h"

YLocale::Language ParseLocaleLanguage(const YString& text)
{
    return YLocale::Language(GetEnumNameTable<kLocaleLanguageNames>().Parse(text));
}

YLocale::Country ParseLocaleCountry(const YString& text)
{
    return YLocale::Country(GetEnumNameTable<kLocaleCountryNames>().Parse(text));
}
