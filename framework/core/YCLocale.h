#pragma once

#include <locale.h>

// Switches the calling thread to the "C" locale for the scope, so number
// texts never depend on the locale a host may have set (decimal comma).
class YCLocaleScope
{
public:
    YCLocaleScope() noexcept;
    ~YCLocaleScope();
    YCLocaleScope(const YCLocaleScope&) = delete;
    YCLocaleScope& operator=(const YCLocaleScope&) = delete;

    // The process-wide "C" locale object, for the *_l functions.
    static locale_t CLocale() noexcept;

private:
    locale_t previous_;
};
