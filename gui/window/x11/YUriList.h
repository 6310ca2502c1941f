#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads a "text/uri-list" (the data of a file drop between X clients): one
// URI per line, lines ending in CR LF (a bare LF is accepted), "#" lines
// are comments. Only local files count: "file:" URIs whose host is empty,
// "localhost" or the given host name; their percent-escapes are decoded to
// the path's bytes (UTF-8 by convention). A line that is not such a URI, has
// a broken escape or decodes to a NUL or a relative path is skipped. The
// data comes from another program: any bytes are safe. Any thread.
std::vector<std::string> ParseUriListPaths(std::string_view data, std::string_view localHostName);
