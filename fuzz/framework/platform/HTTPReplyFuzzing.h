#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzExpectations.h"
#include "tests/support/ScriptedHTTPStream.h"

// Feeds arbitrary server replies to the HTTP client through scripted
// connections. The first byte picks GET or POST and the redirects allowed;
// the rest holds the replies of successive connections, separated by the
// bytes FF FF. After the reply header, the body is read line by line and in
// blocks. Checks: nothing but the documented failures, no connection to
// another server, no more connections than the redirect limit allows.
inline void FuzzHTTPReplies(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (size_t(1) << 20))
        return;
    const uint8_t control = data[0];
    std::vector<std::string> replies(1);
    for (size_t i = 1; i < size; ++i)
    {
        if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0xFF)
        {
            replies.emplace_back();
            ++i;
        }
        else
            replies.back().push_back(char(data[i]));
    }

    ScriptedHTTPStream http(replies);
    YAttributeList fields;
    fields.Add(std::make_unique<YAttribute>(YAttribute{"name", "value"}));
    const int32_t redirects = control % 8;
    if (control & 0x80)
        http.Open("h", "/dir/page.php", &fields, 80);
    else
        http.OpenWithEncodedForm("h", "/dir/page.php", &fields, 80);
    try
    {
        const bool ok = http.SendRequest(redirects);
        FuzzCheck(ok == (http.GetStatus() >= 200 && http.GetStatus() <= 299), "result differs from the status");
        FuzzCheck(http.GetSize() >= 0, "negative content length");
        YString line;
        for (int i = 0; i < 64 && http.TryReadLine(line); ++i)
        {
        }
        char block[256];
        while (http.Read(block, int32_t(sizeof(block))) == int32_t(sizeof(block)))
        {
        }
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {"Invalid HTTP reply header.", "Invalid HTTP reply header line.",
                                  "YHTTPStream reading HTTP reply header.",
                                  "YHTTPStream invalid HTTP reply header line.", "Requested HTTP header not found."});
    }
    FuzzCheck(http.connections.size() <=
                  size_t(1 + (redirects < YHTTPStream::kMaxRedirects ? redirects : YHTTPStream::kMaxRedirects)),
              "too many connections");
    for (const auto& connection : http.connections)
        FuzzCheck(connection.host == "h" && connection.port == 80, "connected to another server");
}
