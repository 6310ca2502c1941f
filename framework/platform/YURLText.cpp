/*
 * Takes URLs apart and percent-encodes text for use in them. The splitter strips the scheme, cuts
 * at the first slash, then looks for a port in the host part only. Both encoders share one loop
 * over UTF-8 bytes and differ just in the test that picks the bytes to escape.
 */
#include "framework/platform/YURLText.h"

#include "framework/core/YBuffer.h"

namespace
{
constexpr char kURLHexDigits[] = "0123456789ABCDEF";
constexpr uint16_t kDefaultPort = 80;
constexpr uint16_t kDefaultSecurePort = 443;

bool IsAlphanumeric(uint8_t byte) noexcept
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

bool IsControlSpaceOrHigh(uint8_t byte) noexcept
{
    return byte <= 32 || byte >= 128;
}

template <class Escape>
YString PercentEncodeURLPart(const YString& text, Escape mustEscape)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    YString encoded;
    encoded.Reserve(3 * bytes.Size() + 1);
    for (int32_t i = 0; i < bytes.Size(); ++i)
    {
        const auto byte = uint8_t(bytes.Data()[i]);
        if (mustEscape(byte))
        {
            // High half first: byte 0xC3 gives digits 12 and 3, so "%C3".
            encoded.AppendChar(u'%');
            encoded.AppendChar(YChar(kURLHexDigits[byte >> 4]));
            encoded.AppendChar(YChar(kURLHexDigits[byte & 15]));
        }
        else
            encoded.AppendChar(YChar(byte));
    }
    return encoded;
}
} // namespace

void SplitURL(const YString& url, YString& host, YString& path, uint16_t& port)
{
    YString rest(url);
    const int scheme = rest.FindNoCase("://");
    // Five characters before "://" and "https" at 0 mean the scheme is exactly that, in either
    // case.
    const bool secure = scheme == 5 && rest.FindNoCase("https") == 0;
    if (scheme >= 0)
        rest.Delete(0, scheme + 3);
    const int slash = rest.FindChar(u'/');
    if (slash >= 0)
    {
        host = rest.SubString(0, slash);
        path = rest.SubString(slash, rest.Length());
    }
    else
    {
        host = rest;
        path = "/";
    }
    port = secure ? kDefaultSecurePort : kDefaultPort;
    const int colon = host.FindChar(u':');
    if (colon >= 0)
    {
        const int64_t value = YString::ToInteger(host.SubString(colon + 1, host.Length()));
        // "host:8080" gives 8080, while 0 or 70000 keeps the scheme's default; the host loses its
        // colon and the rest either way.
        if (value > 0 && value <= 65535)
            port = uint16_t(value);
        host = host.SubString(0, colon);
    }
}

YString PercentEncodeFormValue(const YString& text)
{
    return PercentEncodeURLPart(text, [](uint8_t byte) { return !IsAlphanumeric(byte); });
}

YString PercentEncodeURLPath(const YString& text)
{
    return PercentEncodeURLPart(text, IsControlSpaceOrHigh);
}
