#include "framework/core/YCLocale.h"

locale_t YCLocaleScope::CLocale() noexcept
{
    // Made once, kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale;
}

YCLocaleScope::YCLocaleScope() noexcept : previous_(uselocale(CLocale())) {}

YCLocaleScope::~YCLocaleScope()
{
    uselocale(previous_);
}
