// Host names, the socket stream and the TCP client, on the loopback address.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <string>

#include "framework/platform/YTCPClient.h"
#include "tests/framework/platform/LoopbackServer.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks the conversion between IPv4 text and addresses, host look-up, and then a TCP client that
// talks to a small server on the loopback address. The ConnectedClient tests share a fixture whose
// Connect creates a socket, sets the host and connects; the replies given to the server decide
// what the client can read. Failures are compared by message and code through ThrownBy. Expected
// addresses come from inet_addr, so they are in network byte order.
uint32_t AddressOf(const char* dotted)
{
    return inet_addr(dotted);
}

TEST(YNetEntity, AddressTexts)
{
    EXPECT_EQ(IPv4ToText(AddressOf("192.168.1.2")), "192.168.1.2");
    uint32_t address = 0;
    // The result is reversed from what one might expect: false means the text was parsed and the
    // address is set, true means it is not an IPv4 address.
    EXPECT_FALSE(ParseIPv4(address, "10.0.0.1"));
    EXPECT_EQ(address, AddressOf("10.0.0.1"));
    EXPECT_TRUE(ParseIPv4(address, "example"));
}

TEST(YNetEntity, SetHost)
{
    YNetEntity entity;
    EXPECT_FALSE(entity.IsValid());
    entity.SetHost("10.0.0.1");
    EXPECT_TRUE(entity.IsValid());
    EXPECT_EQ(entity.GetAddress(), AddressOf("10.0.0.1"));
    // A dotted address needs no look-up and leaves the host name empty, while "localhost" below
    // fills both the address and the name.
    EXPECT_TRUE(entity.GetHostName().IsEmpty());

    entity.SetHost("localhost");
    EXPECT_EQ(entity.GetAddress(), AddressOf("127.0.0.1"));
    EXPECT_FALSE(entity.GetHostName().IsEmpty());

    // A label longer than 63 characters fails inside the resolver, without a query.
    std::string bad(70, 'x');
    // The .invalid domain is reserved and never resolves in public DNS, so the name would fail
    // even if it were sent out.
    bad += ".invalid";
    const Thrown thrown = ThrownBy([&] { entity.SetHost(bad.c_str()); });
    EXPECT_EQ(thrown.message, "Could not resolve network name \"" + bad + "\".");
    EXPECT_EQ(thrown.code, 512);
}

class ConnectedClient : public testing::Test
{
protected:
    // Makes a new socket each time, so a test can call it again after Close. Port 0 keeps the port
    // already set on Server(), as the first test does.
    void Connect(uint16_t port)
    {
        client.CreateTCPSocket();
        client.Server().SetHost("127.0.0.1");
        client.Connect(port);
    }
    YTCPClient client;
};

TEST_F(ConnectedClient, ExchangesBytesAndReusesThePort)
{
    LoopbackServer server({"reply bytes"});
    client.Server().SetPort(server.Port());
    Connect(0);
    EXPECT_FALSE(client.IsBroken());
    client.Write("", 0);
    client.Write("hello\n\n", 7);
    // Zeroed, so the 11 bytes read are terminated when the buffer is taken as a string.
    char buffer[64] = {};
    EXPECT_EQ(client.Read(buffer, sizeof(buffer)), 11);
    EXPECT_EQ(std::string(buffer), "reply bytes");
    EXPECT_EQ(client.Read(buffer, sizeof(buffer)), 0);
    client.Close();
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"hello\n\n"});
}

TEST_F(ConnectedClient, WritingToAClosedPeerThrowsAndDoesNotKillTheProcess)
{
    LoopbackServer server({"bye"});
    Connect(server.Port());
    client.Write("\n\n", 2);
    char buffer[8];
    EXPECT_EQ(client.Read(buffer, sizeof(buffer)), 3);
    const std::string block(65536, 'x');
    Thrown thrown;
    // The first writes may succeed, because the system accepts bytes before it learns that the
    // peer is gone. The loop sends up to 100 blocks of 64 KiB until one throws; a code of -1 means
    // nothing was thrown yet. Which of the two messages appears depends on when the loss is
    // noticed.
    for (int i = 0; i < 100 && thrown.code == -1; ++i)
        thrown = ThrownBy([&] { client.Write(block.data(), int32_t(block.size())); });
    EXPECT_EQ(thrown.code, 512);
    EXPECT_TRUE(thrown.message == "All data were not sent before target disconnected." ||
                thrown.message == "Not all data have been sent.")
        << thrown.message;
    EXPECT_TRUE(client.IsBroken());
}

TEST_F(ConnectedClient, ReadFromASilentPeerReturnsAfterTheTimeout)
{
    LoopbackServer server({""});
    Connect(server.Port());
    char buffer[16];
    const auto start = std::chrono::steady_clock::now();
    // A timeout returns 0, the same as the end of the data, so the result alone does not tell them
    // apart.
    EXPECT_EQ(client.Read(buffer, sizeof(buffer)), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(4500));
    EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST_F(ConnectedClient, ATimeoutBoundsTheWaitsOfTheConnection)
{
    LoopbackServer server({"reply", ""});
    // Set before Connect, because it applies to connecting as well as reading. It survives the
    // Close below and still bounds the second connection.
    client.SetTimeout(200);
    Connect(server.Port());
    client.Write("\n\n", 2);
    char buffer[16];
    EXPECT_EQ(client.Read(buffer, 5), 5) << "a connection made without blocking reads as any other";
    client.Close();

    Connect(server.Port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Read(buffer, sizeof(buffer)), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    // The upper limit is the least wait accepted in the test above, so a read that fell back to
    // the default timeout would fail here.
    EXPECT_LT(waited, std::chrono::milliseconds(4500));
}

TEST_F(ConnectedClient, Failures)
{
    const uint16_t closed = LoopbackServer::ClosedPort();
    // Connecting with and without a timeout has to report a refusal with the same text and code.
    for (const int32_t timeout : {0, 200})
    {
        SCOPED_TRACE(timeout);
        client.SetTimeout(timeout);
        const Thrown refused = ThrownBy([&] { Connect(closed); });
        EXPECT_EQ(refused.message,
                  "Could not connect to a TCP server (host 127.0.0.1, port " + std::to_string(closed) + ", code -1).");
        EXPECT_EQ(refused.code, 512);
    }

    // Without a socket, writing and reading both throw, each with its own message.
    client.Close();
    char byte;
    const Thrown write = ThrownBy([&] { client.Write("x", 1); });
    EXPECT_EQ(write.message, "Could not write to socket stream.");
    const Thrown read = ThrownBy([&] { client.Read(&byte, 1); });
    EXPECT_EQ(read.message, "The network socket stream has not been initialized.");
    EXPECT_EQ(read.code, 512);
}
} // namespace
