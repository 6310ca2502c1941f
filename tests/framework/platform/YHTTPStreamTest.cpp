// The HTTP client: exact requests and reply parsing through scripted
// connections, and whole exchanges with a server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/platform/YHTTPStream.h"
#include "framework/platform/YURLText.h"
#include "tests/framework/platform/LoopbackServer.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/ScriptedHTTPStream.h"
#include "tests/support/YStringPrinting.h"

namespace
{
const std::string kOK = "HTTP/1.0 200 OK\n\n";

// Builds a form field list for the Open calls. The list is a member, so a pointer obtained from
// this object is valid only while the object lives.
class Fields
{
public:
    // Returns the object itself so that calls can be chained; the fields stay in the order of the
    // calls, which the expected request texts rely on.
    Fields& Add(const YString& name, const YString& value)
    {
        list_.Add(std::make_unique<YAttribute>(YAttribute{name, value}));
        return *this;
    }
    // Overloads the address operator: &fields in the tests yields a pointer to the inner attribute
    // list, not to the Fields object.
    const YAttributeList* operator&() const { return &list_; }

private:
    YAttributeList list_;
};

TEST(YURLText, PercentEncoding)
{
    EXPECT_EQ(PercentEncodeFormValue("x y"), "x%20y");
    // The form encoder escapes even the hyphen, underscore, dot and tilde; only the letters and
    // digits of this sample stay as they are.
    EXPECT_EQ(PercentEncodeFormValue("aZ09-_.~&="), "aZ09%2D%5F%2E%7E%26%3D");
    // Characters outside ASCII are turned into UTF-8 first and then escaped byte by byte: U+00E9
    // becomes C3 A9 and U+20AC becomes E2 82 AC.
    EXPECT_EQ(PercentEncodeFormValue(W(u"\u00e9\u20ac")), "%C3%A9%E2%82%AC");
    // The path encoder leaves the slash, question mark, equals sign and percent sign alone, so a
    // query or an escape already in the path is not encoded a second time.
    EXPECT_EQ(PercentEncodeURLPath("/a b/c.php?x=%1"), "/a%20b/c.php?x=%1");
    EXPECT_EQ(PercentEncodeURLPath(W(u"/\u00e9\n\t")), "/%C3%A9%0A%09");
}

TEST(YURLText, SplitURL)
{
    struct Case
    {
        const char* url;
        const char* host;
        const char* path;
        uint16_t port;
    };
    // A missing port, port 0 and a port above 65535 all fall back to the scheme's default: 443 for
    // https, 80 for http or for no scheme. The scheme is recognised in either letter case, and a
    // missing path becomes a single slash.
    const Case cases[] = {
        {"https://host:8443/x", "host", "/x", 8443}, {"host", "host", "/", 80},
        {"HTTP://host/a/b?c", "host", "/a/b?c", 80}, {"host:0/p", "host", "/p", 80},
        {"host:99999/p", "host", "/p", 80},          {"https://host/x", "host", "/x", 443},
        {"HTTPS://host:0/x", "host", "/x", 443},
    };
    for (const Case& c : cases)
    {
        YString host, path;
        // No case expects port 1, so a port that SplitURL failed to set would show up.
        uint16_t port = 1;
        SplitURL(c.url, host, path, port);
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
    }
}

TEST(YHTTPStream, GetRequestIsExact)
{
    ScriptedHTTPStream http({kOK});
    Fields fields;
    fields.Add("q", "x y");
    // OpenWithEncodedForm appends the encoded fields to the path as a query and leads to a GET
    // request, while Open further down sends them as the body of a POST.
    http.OpenWithEncodedForm("h", "/a b/c.php", &fields, 80);
    EXPECT_TRUE(http.SendRequest(1));
    // ASSERT rather than EXPECT, since the lines below index into the vector and must not run when
    // it is empty.
    ASSERT_EQ(http.connections.size(), 1u);
    EXPECT_EQ(http.connections[0].host, "h");
    EXPECT_EQ(http.connections[0].port, 80);
    EXPECT_EQ(http.connections[0].request, "GET /a%20b/c.php?q=x%20y HTTP/1.0\nHost: h:80\nConnection: Close\n\n");
    EXPECT_EQ(http.GetStatus(), 200);
    EXPECT_EQ(http.GetReason(), "OK");
}

TEST(YHTTPStream, PostRequestIsExactAndEncodesFieldsAsUTF8)
{
    ScriptedHTTPStream http({kOK});
    Fields fields;
    fields.Add("a", "1").Add("b", "2");
    http.Open("h", "/post.php", &fields, 8080);
    // An added header goes after the standard ones and before the blank line that ends the header.
    // The Content-Length of 7 in the expected text counts the bytes of "a=1&b=2".
    http.AddRequestHeader("X-Extra", "yes");
    EXPECT_TRUE(http.SendRequest(0));
    EXPECT_EQ(http.connections[0].request, "POST /post.php HTTP/1.0\n"
                                           "Content-Type: application/x-www-form-urlencoded\n"
                                           "Content-Length: 7\n"
                                           "Host: h:8080\n"
                                           "Connection: Close\n"
                                           "X-Extra: yes\n"
                                           "\n"
                                           "a=1&b=2");

    ScriptedHTTPStream encoded({kOK});
    Fields special;
    special.Add("n m", W(u"\u00e9&=")).Add(W(u"\u00fc"), "");
    encoded.Open("h", "/", &special, 80);
    encoded.SendRequest(0);
    const std::string& request = encoded.connections[0].request;
    // The body begins right after the first blank line, hence the 2 that skips both line feeds. A
    // field with an empty value still gets its equals sign.
    EXPECT_EQ(request.substr(request.find("\n\n") + 2), "n%20m=%C3%A9%26%3D&%C3%BC=");

    // A line feed inside a header value would begin another header line, so AddRequestHeader
    // refuses the value with code 2.
    const Thrown refused = ThrownBy([&] { encoded.AddRequestHeader("X", "a\nInjected: 1"); });
    EXPECT_EQ(refused.code, 2);
}

TEST(YHTTPStream, RelativeRedirectJoinsTheCurrentFolder)
{
    // The location is joined to the folder of the current path: /dir/page.php leaves /dir/, so
    // /new leads to /dir/new. The leading slash does not make it start at the root.
    ScriptedHTTPStream http({"HTTP/1.0 302 Found\nLocation: /new\nX-First: 1\n\n", "HTTP/1.0 200 OK\nX-Second: 2\n\n"});
    http.OpenWithEncodedForm("h", "/dir/page.php", nullptr, 80);
    EXPECT_TRUE(http.SendRequest(1));
    ASSERT_EQ(http.connections.size(), 2u);
    EXPECT_EQ(http.connections[1].request.substr(0, http.connections[1].request.find('\n')), "GET /dir/new HTTP/1.0");
    EXPECT_EQ(http.GetHeader("X-Second"), "2");
    // Only the final reply's headers are kept.
    EXPECT_EQ(ThrownBy([&] { http.GetHeader("X-First"); }).message, "Requested HTTP header not found.");
}

TEST(YHTTPStream, RedirectsStayOnTheSameServer)
{
    struct Case
    {
        const char* location;
        size_t connections;
        bool result;
    };
    // A redirect is followed only when host, scheme and port all match the first request. The
    // first three cases each differ in one of these and leave a single connection; the last
    // differs only in letter case and is followed.
    const Case cases[] = {
        {"http://other.example/x", 1, false},
        {"https://h/x", 1, false},
        {"http://h:8080/x", 1, false},
        {"HTTP://H:80/x", 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        ScriptedHTTPStream http({"HTTP/1.0 301 Moved\nLocation: " + std::string(c.location) + "\n\n", kOK});
        Fields fields;
        fields.Add("secret", "s");
        http.Open("h", "/p", &fields, 80);
        // SendRequest returns false for a redirect it does not follow, and the second scripted
        // reply then stays unused.
        EXPECT_EQ(http.SendRequest(1), c.result);
        ASSERT_EQ(http.connections.size(), c.connections);
        for (const auto& connection : http.connections)
            EXPECT_EQ(connection.host, "h");
        if (c.connections == 2)
        {
            // The redirected request is still a POST. The 17 characters are the whole request
            // line, "POST /x HTTP/1.0" and its line feed.
            EXPECT_EQ(http.connections[1].request.substr(0, 17), "POST /x HTTP/1.0\n");
        }
    }
}

TEST(YHTTPStream, RedirectCountIsLimited)
{
    // The single scripted reply serves every connection, so this redirect never comes to an end by
    // itself.
    ScriptedHTTPStream endless({"HTTP/1.0 302 Found\nLocation: again\n\n"});
    endless.OpenWithEncodedForm("h", "/a", nullptr, 80);
    // The argument is the number of redirects the caller allows. Here kMaxRedirects is the lower
    // bound, so the total is the first request plus kMaxRedirects further ones.
    EXPECT_FALSE(endless.SendRequest(100));
    EXPECT_EQ(endless.connections.size(), size_t(1 + YHTTPStream::kMaxRedirects));

    ScriptedHTTPStream none({"HTTP/1.0 302 Found\nLocation: /b\n\n"});
    none.OpenWithEncodedForm("h", "/a", nullptr, 80);
    // With no redirects allowed the 302 itself is the final reply: the call returns false and the
    // status stays readable.
    EXPECT_FALSE(none.SendRequest(0));
    EXPECT_EQ(none.connections.size(), 1u);
    EXPECT_EQ(none.GetStatus(), 302);
}

TEST(YHTTPStream, ReplyHeaderAndBody)
{
    // The reply mixes irregular forms the parser accepts: CRLF line ends, two spaces before the
    // reason and one after it, an upper-case name, a space before a colon, and a line whose name
    // and value are both blank.
    ScriptedHTTPStream http({"HTTP/1.1 404  Not Found \r\n"
                             "CONTENT-LENGTH: 12\r\n"
                             "   :   \r\n"
                             "Content-Type : text/plain\r\n"
                             "\r\n"
                             "first line\nsecond"});
    http.OpenWithEncodedForm("h", "/", nullptr, 80);
    EXPECT_FALSE(http.SendRequest(1));
    EXPECT_EQ(http.GetStatus(), 404);
    EXPECT_EQ(http.GetReason(), "Not Found");
    // The size is taken from the Content-Length header and not from the body, which is 17 bytes
    // long here.
    EXPECT_EQ(http.GetSize(), 12);
    EXPECT_EQ(http.GetHeader("content-type"), "text/plain");
    // The blank line with a colon is kept as a header with an empty name and value; it is one of
    // the three headers counted below.
    EXPECT_EQ(http.GetHeader(""), "");
    EXPECT_EQ(http.ReplyHeaders().Count(), 3);
    EXPECT_EQ(http.ReadLine(), "first line");
    // The last line of the body needs no line feed to be returned.
    EXPECT_EQ(http.ReadLine(), "second");

    ScriptedHTTPStream negative({"HTTP/1.0 200 OK\nContent-Length: -5\n\n"});
    negative.OpenWithEncodedForm("h", "/", nullptr, 80);
    EXPECT_TRUE(negative.SendRequest(0));
    // A negative length is reported as 0.
    EXPECT_EQ(negative.GetSize(), 0);
}

TEST(YHTTPStream, MalformedRepliesThrow)
{
    std::string manyLines = "HTTP/1.0 200 OK\n";
    // The loop includes the limit itself, so it adds kMaxHeaderLines + 1 lines, one more than
    // accepted.
    for (int i = 0; i <= YHTTPStream::kMaxHeaderLines; ++i)
        manyLines += "X: y\n";
    // The first four replies fail on the status line and the next four in the header lines: cut
    // off before the blank line, lacking a colon, too long, or too many. The last is well formed,
    // but a 302 without a Location header fails when that header is looked up.
    const std::pair<std::string, const char*> cases[] = {
        {"", "Invalid HTTP reply header."},
        {"\n", "Invalid HTTP reply header line."},
        {"HTTP/1.0200\n\n", "Invalid HTTP reply header line."},
        {"HTTP/1.0 " + std::string(20000, '2') + "\n\n", "Invalid HTTP reply header line."},
        {"HTTP/1.0 200 OK\nX: y\n", "YHTTPStream reading HTTP reply header."},
        {"HTTP/1.0 200 OK\nno colon\n\n", "YHTTPStream invalid HTTP reply header line."},
        {"HTTP/1.0 200 OK\nX: " + std::string(20000, 'v') + "\n\n", "YHTTPStream invalid HTTP reply header line."},
        {manyLines + "\n", "YHTTPStream invalid HTTP reply header line."},
        {"HTTP/1.0 302 Found\n\n", "Requested HTTP header not found."},
    };
    for (const auto& [reply, message] : cases)
    {
        // Some replies are 20000 characters long, so the trace shows only their beginning.
        SCOPED_TRACE(reply.substr(0, 40));
        ScriptedHTTPStream http({reply});
        http.OpenWithEncodedForm("h", "/", nullptr, 80);
        const Thrown thrown = ThrownBy([&] { http.SendRequest(1); });
        EXPECT_EQ(thrown.message, message);
        // Malformed replies share code 513, whereas connection failures and time-outs below carry
        // 512.
        EXPECT_EQ(thrown.code, 513);
    }
}

TEST(YHTTPStream, LoopbackExchangeWithRedirect)
{
    LoopbackServer server(
        {"HTTP/1.0 302 Found\nLocation: next.php\n\n", "HTTP/1.0 200 OK\nContent-Length: 5\n\nhello"});
    YHTTPStream http;
    Fields fields;
    fields.Add("k", "v w");
    http.Open("127.0.0.1", "/dir/start.php", &fields, server.Port());
    ASSERT_TRUE(http.SendRequest(1));
    // The zeroed buffer supplies the terminator that the string made from it needs, as Read stores
    // only the five body bytes.
    char body[16] = {};
    EXPECT_EQ(http.Read(body, sizeof(body)), 5);
    EXPECT_EQ(std::string(body), "hello");
    EXPECT_EQ(http.GetSize(), 5);
    http.Close();

    const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\n";
    // Both requests end in the same text, since the redirect sends the form again. The length 7
    // counts the encoded body "k=v%20w", not the raw value.
    const std::string head =
        "Content-Type: application/x-www-form-urlencoded\nContent-Length: 7\n" + host + "Connection: Close\n\nk=v%20w";
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"POST /dir/start.php HTTP/1.0\n" + head,
                                                           "POST /dir/next.php HTTP/1.0\n" + head}));
}

TEST(YHTTPStream, LoopbackConnectionFailure)
{
    YHTTPStream http;
    // The exception comes from opening, before any SendRequest: that call already makes the
    // connection.
    const Thrown thrown =
        ThrownBy([&] { http.OpenWithEncodedForm("127.0.0.1", "/", nullptr, LoopbackServer::ClosedPort()); });
    EXPECT_EQ(thrown.code, 512);
}

// A server that answers a byte at a time never trips the wait for each read:
// only the overall deadline ends the request, and a cancel from the waiting
// caller ends it at once.
TEST(YHTTPStream, ATricklingServerMeetsTheDeadlineOrTheCancel)
{
    // At 20 ms a byte the 17 header bytes take about 340 ms and fit within the 600 ms deadline,
    // but the 4000 body bytes would need some 80 seconds. The time-out therefore strikes while the
    // body is being read.
    const std::string slowReply = "HTTP/1.0 200 OK\n\n" + std::string(4000, 'x');
    {
        LoopbackServer server({slowReply}, std::make_unique<TricklingTransport>(std::chrono::milliseconds(20)));
        YHTTPStream http;
        int waits = 0;
        http.SetWaitLimits(YHTTPStream::Clock::now() + std::chrono::milliseconds(600), [&] { ++waits; });
        http.OpenWithEncodedForm("127.0.0.1", "/", nullptr, server.Port());
        const Thrown thrown = ThrownBy(
            [&]
            {
                // Inside the lambda a failed ASSERT leaves only the lambda; the checks on the
                // thrown code and message then report the failure.
                ASSERT_TRUE(http.SendRequest(0));
                char body[8192];
                while (http.Read(body, sizeof(body)) > 0)
                {
                }
            });
        EXPECT_EQ(thrown.code, 512);
        EXPECT_EQ(thrown.message, "The network connection timed out.");
        http.Close();
    }
    {
        LoopbackServer server({slowReply}, std::make_unique<TricklingTransport>(std::chrono::milliseconds(300)));
        YHTTPStream http;
        int waits = 0;
        // The latest possible time point takes the deadline out of play, so only the callback can
        // end this request.
        http.SetWaitLimits(YHTTPStream::Clock::time_point::max(),
                           [&]
                           {
                               // The exception thrown by the third callback passes out through
                               // SendRequest to the caller; throwing is how a callback cancels.
                               if (++waits == 3)
                                   YThrowUntranslated("Processing has been cancelled.");
                           });
        http.OpenWithEncodedForm("127.0.0.1", "/", nullptr, server.Port());
        EXPECT_EQ(ThrownBy([&] { http.SendRequest(0); }).message, "Processing has been cancelled.");
        http.Close();
    }
}
} // namespace

namespace
{
// A resolver that hangs until the test lets it go.
std::mutex g_lookupMutex;
// Used together with g_lookupMutex to wake the waiting resolver calls.
std::condition_variable g_lookupReleased;
// Guarded by g_lookupMutex. It is never set back to false, so a HangingResolver call after the
// release returns at once.
bool g_lookupRelease = false;

// Blocks its thread until the flag is set and then reports failure. The test's own thread gets its
// exception while this call is still blocked, so the look-up has to run on another thread.
bool HangingResolver(const std::string&, YResolvedName&)
{
    std::unique_lock<std::mutex> lock(g_lookupMutex);
    // The predicate covers both a spurious wake-up and a release that came before the wait began.
    g_lookupReleased.wait(lock, [] { return g_lookupRelease; });
    return false;
}

// A host name whose look-up hangs meets the request's deadline, and a cancel
// from the waiting caller ends it at once; the caller keeps being called back
// meanwhile.
TEST(YHTTPStream, AHangingNameLookUpMeetsTheDeadlineOrTheCancel)
{
    // The resolver is shared state, so the previous one is kept to be put back on the last line;
    // otherwise later look-ups would go to HangingResolver.
    const YNameResolver previous = SetNameResolver(&HangingResolver);
    {
        YHTTPStream http;
        int waits = 0;
        http.SetWaitLimits(YHTTPStream::Clock::now() + std::chrono::milliseconds(300), [&] { ++waits; });
        // The name is looked up while opening, so the time-out arrives without SendRequest being
        // called.
        const Thrown thrown = ThrownBy([&] { http.OpenWithEncodedForm("exchange.invalid", "/", nullptr, 80); });
        EXPECT_EQ(thrown.code, 512);
        EXPECT_EQ(thrown.message, "The network connection timed out.");
        EXPECT_GT(waits, 0);
    }
    {
        YHTTPStream http;
        int waits = 0;
        http.SetWaitLimits(YHTTPStream::Clock::time_point::max(),
                           [&]
                           {
                               if (++waits == 3)
                                   YThrowUntranslated("Processing has been cancelled.");
                           });
        EXPECT_EQ(ThrownBy([&] { http.OpenWithEncodedForm("exchange.invalid", "/", nullptr, 80); }).message,
                  "Processing has been cancelled.");
    }
    {
        // Setting the flag under the mutex keeps a resolver from missing the change between
        // testing the flag and going to sleep.
        const std::lock_guard<std::mutex> lock(g_lookupMutex);
        g_lookupRelease = true;
    }
    // Each block above may have left a look-up waiting, so all waiters are woken, not just one.
    g_lookupReleased.notify_all();
    SetNameResolver(previous);
}
} // namespace
