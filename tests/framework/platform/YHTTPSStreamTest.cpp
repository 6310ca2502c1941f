// The HTTPS client against a TLS server on the loopback address: a request
// goes through only to a certificate that a trusted authority signed for
// the host that was asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/YHTTPSStream.h"
#include "tests/framework/platform/LoopbackServer.h"
#include "tests/framework/platform/TLSLoopbackTransport.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
YString TestAuthorityFile()
{
    return YString::FromUTF8Text(TLSLoopbackTransport::AuthorityFile().c_str());
}

std::unique_ptr<LoopbackServer> TLSServer(const std::string& certificate, std::vector<std::string> replies)
{
    return std::make_unique<LoopbackServer>(std::move(replies), std::make_unique<TLSLoopbackTransport>(certificate));
}

TEST(YHTTPSStream, TrustedServerGetsTheRequestAndAnswersThroughARedirect)
{
    for (const char* host : {"localhost", "127.0.0.1"})
    {
        auto server = TLSServer(
            "localhost", {"HTTP/1.0 302 Found\nLocation: next.php\n\n", "HTTP/1.0 200 OK\nContent-Length: 5\n\nhello"});
        YHTTPSStream https(TestAuthorityFile());
        https.OpenWithEncodedForm(host, "/dir/start.php", nullptr, server->Port());
        ASSERT_TRUE(https.SendRequest(1)) << host;
        char body[16] = {};
        EXPECT_EQ(https.Read(body, sizeof(body)), 5);
        EXPECT_EQ(std::string(body), "hello");
        const std::vector<std::string> requests = server->Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].substr(0, 29), "GET /dir/next.php HTTP/1.0\nHo");
    }
}

TEST(YHTTPSStream, UntrustedOrMisnamedCertificatesAreRefusedBeforeTheRequest)
{
    struct Case
    {
        const char* certificate;
        const char* host;
        bool trustTestAuthority;
        const char* reason;
    };
    const Case cases[] = {
        {"localhost", "localhost", false, "unable to get local issuer certificate"},
        {"other", "localhost", true, "hostname mismatch"},
        {"localhost", "127.0.0.2", true, nullptr}, // nothing listens there: a plain connection failure
    };
    for (const Case& c : cases)
    {
        auto server = TLSServer(c.certificate, {"HTTP/1.0 200 OK\n\nsecret"});
        YHTTPSStream https(c.trustTestAuthority ? TestAuthorityFile() : YString());
        const Thrown thrown = ThrownBy([&] { https.Open(c.host, "/x", nullptr, server->Port()); });
        EXPECT_EQ(thrown.code, 512) << c.certificate << " " << c.host;
        if (c.reason)
        {
            EXPECT_EQ(thrown.message,
                      std::string("Could not make a secure connection to ") + c.host + ": " + c.reason + ".");
            // The server saw a handshake and nothing else.
            server->Finish();
            EXPECT_EQ(server->Requests(), std::vector<std::string>{""});
        }
    }
}

// A guest may not change how the host process takes SIGPIPE, so writing into
// a connection the server reset must give an error and nothing else.
TEST(YHTTPSStream, AServerThatResetsTheConnectionGivesAnErrorNotASignal)
{
    auto server = std::make_unique<LoopbackServer>(
        std::vector<std::string>{"(reset)"},
        std::make_unique<TLSLoopbackTransport>("localhost", TLSLoopbackTransport::Ending::ResetAtOnce));
    {
        YHTTPSStream https(TestAuthorityFile());
        https.Open("localhost", "/exchange.php", nullptr, server->Port());
        EXPECT_NE(ThrownBy([&] { https.SendRequest(1); }).code, -1) << "no reply is an error";
        server->Finish();
        const std::string more(4096, 'x');
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ThrownBy([&] { https.Write(more.data(), int32_t(more.size())); }).code, 512);
        // The close notice of the destructor goes into the reset connection too.
    }
    EXPECT_EQ(server->Requests().size(), 1u);
}

TEST(YHTTPSStream, AMissingAuthorityFileIsRefused)
{
    auto server = TLSServer("localhost", {"HTTP/1.0 200 OK\n\n"});
    YHTTPSStream https("/nonexistent/authority.pem");
    EXPECT_EQ(ThrownBy([&] { https.Open("localhost", "/", nullptr, server->Port()); }).message,
              "Could not make a secure connection to localhost: no trusted certificate authorities could be read.");
}
} // namespace
