/*
 * Turns dropped URI text into local file paths. The text is cut into lines, each line's scheme and
 * host are checked, and the remainder is percent-decoded; a line that fails at some step is left
 * out without stopping the others.
 */
#include "gui/window/x11/YUriList.h"

#include <optional>

namespace
{
int HexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only the text is folded to lower case, so the prefix must be given in lower case. The folding
// covers ASCII letters and ignores the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '%')
        {
            // An escape needs three characters counting the percent sign: "%4" at the end has two
            // left and fails. A full one such as "%20" gives 2 * 16 + 0 = 32, a space.
            if (text.size() - i < 3)
                return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            c = char(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so it catches a raw NUL as well as "%00"; either would cut the
        // path short in a C call.
        if (c == '\0')
            return std::nullopt;
        decoded.push_back(c);
    }
    return decoded;
}

std::optional<std::string> LocalPathOf(std::string_view uri, std::string_view localHostName)
{
    if (!StartsWithNoCase(uri, "file:"))
        return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.starts_with("//"))
    {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost" && host != localHostName)
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    std::optional<std::string> path = PercentDecode(rest);
    if (!path || path->empty() || path->front() != '/')
        return std::nullopt;
    return path;
}
} // namespace

std::vector<std::string> ParseUriListPaths(std::string_view data, std::string_view localHostName)
{
    std::vector<std::string> paths;
    while (!data.empty())
    {
        const size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        // The last line may lack its line feed; the rest then becomes empty and the loop ends.
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (std::optional<std::string> path = LocalPathOf(line, localHostName))
            paths.push_back(std::move(*path));
    }
    return paths;
}
