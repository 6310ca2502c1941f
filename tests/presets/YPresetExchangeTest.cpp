// The online preset exchange against a server on the loopback address: the
// receive and send requests, merging, indexes, cancelling and bad replies.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/YHTTPSStream.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"
#include "presets/YPresetExchange.h"
#include "tests/framework/platform/LoopbackServer.h"
#include "tests/framework/platform/TLSLoopbackTransport.h"
#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
using namespace YPresetExchange;

// Cancels once the given number of checks has passed (-1: never).
class ExchangeTestProgress : public YPresetExchangeProgress
{
public:
    explicit ExchangeTestProgress(int32_t cancelAfter = -1) : cancelAfter_(cancelAfter) {}
    void SetText(const YString& text) override { texts.push_back(text.ToStdString()); }
    void Advance() override { ++steps; }
    // With cancelAfter 1 the first check passes (0 >= 1 is false) and the second throws (1 >= 1).
    // With -1 the left side is false, so nothing is counted and nothing thrown.
    void CheckCancelled() override
    {
        if (cancelAfter_ >= 0 && checks++ >= cancelAfter_)
            YThrowTranslated("Processing has been cancelled.");
    }
    // Counted rather than flagged, so that a test can tell one Close from several.
    void Close() noexcept override { ++closed; }

    std::vector<std::string> texts;
    int32_t steps = 0;
    int32_t checks = 0;
    int32_t closed = 0;

private:
    int32_t cancelAfter_;
};

// Builds the payload of a server reply from XML: parsed, compressed and written as hexadecimal
// text.
std::string ExchangeHexOf(const std::string& xml)
{
    YXMLItem item;
    ParseInto(item, xml);
    YMemoryStream stream;
    item.SaveCompressed(stream, "utf-8");
    return stream.ReadAllAsHexText(true).ToStdString();
}

std::string ExchangeReply(const std::string& body)
{
    return "HTTP/1.0 200 OK\nContent-Type: text/plain\n\n" + body;
}

// The body starts after the first blank line; the 2 skips the two line breaks.
std::string ExchangeBody(const std::string& request)
{
    return request.substr(request.find("\n\n") + 2);
}

// Runs the exchange on a store file in a temporary folder, against a server that plays back
// scripted replies. The two documents below are built to go together, and the expected counts and
// indexes follow from them.
class PresetExchange : public TempFolderTest
{
protected:
    static constexpr const char* kStore = "Widenerpresets.xml";
    // Mine is the user's own preset and has no index yet. Preset 3 carries a default name and is
    // not uploaded. Old has an index, so it came from an earlier exchange. The empty folder is
    // there to show that folders travel with the upload.
    static constexpr const char* kLocalStore =
        "<Widenerpresets ExchangeIndex=\"1\"><preset name=\"Mine\" compressed=\"1\">00</preset>"
        "<preset name=\"Preset 3\"/><preset name=\"Old\" ExchangeIndex=\"1\"/>"
        "<Directory Name=\"Empty\"/></Widenerpresets>";
    // Of these four presets only Warm is new: Old and Seen have indexes not above the store's 1,
    // and the name Mine is already taken. The highest index is 4, from which the store's next
    // index becomes 5.
    static constexpr const char* kServerPresets =
        "<x><preset name=\"Old\" ExchangeIndex=\"1\"/><preset name=\"Mine\" ExchangeIndex=\"4\"/>"
        "<Directory Name=\"Pads\"><preset name=\"Warm\" ExchangeIndex=\"2\"/></Directory>"
        "<preset name=\"Seen\" ExchangeIndex=\"0\"/></x>";

    int32_t Exchange(LoopbackServer& server, YPresetExchangeProgress& progress, const char* host = "http://127.0.0.1")
    {
        const YString address = YString::FromUTF8Text(
            (host + (":" + std::to_string(server.Port())) + "/yonlinepresetexchange.php").c_str());
        return ExchangePresetsOnline(YPath(kStore), "Widener", address, progress, options_);
    }
    int32_t Exchange(LoopbackServer& server)
    {
        ExchangeTestProgress progress;
        return Exchange(server, progress);
    }

    // The first member answers the upload question with yes and records the number of presets
    // offered; confirmed_ stays -1 if the question is never asked. The second, the stream factory,
    // is left empty, so the exchange uses its own stream.
    Options options_{[this](const YXMLItem&, int32_t count)
                     {
                         confirmed_ = count;
                         return true;
                     },
                     {}};
    int32_t confirmed_ = -1;
};

TEST_F(PresetExchange, ReceivesMergesAndSendsTheUsersOwnPresets)
{
    WriteFile(kStore, kLocalStore);
    // The trailing line break after the payload, and the spaces, lower case and second line around
    // "ok", must not keep the replies from being accepted.
    LoopbackServer server({ExchangeReply(ExchangeHexOf(kServerPresets) + "\n"), ExchangeReply(" ok \nmore")});
    ExchangeTestProgress progress;
    EXPECT_EQ(Exchange(server, progress), 1) << "Mine exists; Old and Seen were seen before";
    EXPECT_EQ(progress.steps, 6);
    EXPECT_EQ(progress.closed, 1);
    EXPECT_EQ(confirmed_, 1);

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find('\n')), "POST /yonlinepresetexchange.php HTTP/1.0");
    EXPECT_EQ(ExchangeBody(requests[0]), "id=Widener&cmd=receive");
    const std::string send = ExchangeBody(requests[1]);
    ASSERT_EQ(send.rfind("id=Widener&cmd=send&data=", 0), 0u) << send;

    YXMLItem holder, upload;
    // The prefix checked above, "id=Widener&cmd=send&data=", is 25 characters long, so the rest is
    // the hexadecimal payload. It is decoded through an XML item's text and then unpacked.
    holder.SetText(YString::FromUTF8Text(send.substr(25).c_str()));
    YMemoryStream bytes;
    holder.GetBinaryDataToStream(bytes, false);
    bytes.Seek(0, YStream::kSeekFromStart);
    upload.LoadCompressedOrPlain(bytes);
    EXPECT_EQ(upload.GetName(), "Widenerpresets");
    // The upload is taken after the merge, so the received folder Pads is in it beside Empty.
    // Preset 3 and Old are left out.
    ASSERT_EQ(upload.SubItems().Count(), 3) << "Mine and the named folders";
    EXPECT_EQ(upload.SubItems()[0]->GetAttributeWithDefault("name", ""), "Mine");
    // The upload still names the index the store had before this exchange; the new one is written
    // to the store alone.
    EXPECT_EQ(upload.GetAttributeWithDefault("ExchangeIndex", ""), "1");

    YXMLItem store;
    ASSERT_TRUE(store.LoadFromFile(YPath(kStore)));
    EXPECT_EQ(store.GetAttributeWithDefault("ExchangeIndex", ""), "5");
    EXPECT_TRUE(store.HasAttribute("LastOnlineExchange"));
    // An index of 0 marks a preset as handled, so that a later exchange does not offer it again.
    EXPECT_EQ(store.SubItems()[0]->GetAttributeWithDefault("ExchangeIndex", ""), "0");
    EXPECT_EQ(store.SubItems()[1]->GetAttributeWithDefault("ExchangeIndex", ""), "0") << "private, yet marked";
    // Received folders are appended after the four local children, so Pads is at position 4. Its
    // preset gets the store's new index 5 in place of the server's 2.
    const YXMLItem& pads = *store.SubItems()[4];
    EXPECT_EQ(pads.GetAttributeWithDefault("Name", ""), "Pads");
    EXPECT_EQ(pads.SubItems()[0]->GetAttributeWithDefault("ExchangeIndex", ""), "5");
}

// Another writer saves the store while the exchange waits for the server:
// the exchange's write merges that save in, as a preset manager's does,
// instead of writing back the store it read before.
TEST_F(PresetExchange, AStoreSavedDuringTheExchangeKeepsTheOtherWritersPresets)
{
    WriteFile(kStore, kLocalStore);
    LoopbackServer server({ExchangeReply(ExchangeHexOf(kServerPresets) + "\n"), ExchangeReply("OK")});
    // The question is asked after the store was read and before it is written back, which makes
    // this callback the place to play the other writer.
    options_.confirmUpload = [this](const YXMLItem&, int32_t)
    {
        std::string saved = kLocalStore;
        saved.insert(saved.find("<Directory"), "<preset name=\"Theirs\" compressed=\"1\">01</preset>");
        WriteFile(kStore, saved);
        return true;
    };
    EXPECT_EQ(Exchange(server), 1);

    YXMLItem store;
    ASSERT_TRUE(store.LoadFromFile(YPath(kStore)));
    std::vector<std::string> names;
    // Presets use "name" and folders "Name", so the second is the fallback for the first.
    for (const YXMLItem* child : store.SubItems())
        names.push_back(
            child->GetAttributeWithDefault("name", child->GetAttributeWithDefault("Name", "")).ToStdString());
    // Theirs stood before the folder in the other writer's file but ends up last: the merge keeps
    // the order of the exchange's own tree and appends what it lacks.
    EXPECT_EQ(names, (std::vector<std::string>{"Mine", "Preset 3", "Old", "Empty", "Pads", "Theirs"}));
    EXPECT_EQ(store.GetAttributeWithDefault("ExchangeIndex", ""), "5");
    EXPECT_EQ(store.SubItems()[0]->GetAttributeWithDefault("ExchangeIndex", ""), "0") << "uploaded";
}

TEST_F(PresetExchange, RemoteServersAreReachedOnlyWithACheckedCertificate)
{
    WriteFile(kStore, kLocalStore);
    const auto TLSServer = [](std::vector<std::string> replies)
    { return LoopbackServer(std::move(replies), std::make_unique<TLSLoopbackTransport>("localhost")); };
    {
        // The system's authorities do not know the test's one.
        LoopbackServer server = TLSServer({ExchangeReply(ExchangeHexOf(kServerPresets))});
        ExchangeTestProgress progress;
        EXPECT_THROW(Exchange(server, progress, "https://localhost"), YException);
        server.Finish();
        // A connection was made, but the request is empty: the certificate was refused before a
        // request was sent.
        EXPECT_EQ(server.Requests(), std::vector<std::string>{""});
        EXPECT_EQ(ReadFile(kStore).find("Pads"), std::string::npos);
    }
    // The stream is now built with the test's own authority file, so the same kind of server
    // certificate passes the check.
    options_.makeStream = []
    { return std::make_unique<YHTTPSStream>(YString::FromUTF8Text(TLSLoopbackTransport::AuthorityFile().c_str())); };
    LoopbackServer server = TLSServer({ExchangeReply(ExchangeHexOf(kServerPresets)), ExchangeReply("ok")});
    ExchangeTestProgress progress;
    EXPECT_EQ(Exchange(server, progress, "https://localhost"), 1);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(ExchangeBody(requests[0]), "id=Widener&cmd=receive");
}

TEST_F(PresetExchange, TheStoredIndexNeverGoesBack)
{
    // Index 10 is above everything the server offers, so nothing is merged, and the highest
    // received index plus one, 5, must not replace it. Preset 1 has a default name, so no send
    // request follows.
    WriteFile(kStore, "<Widenerpresets ExchangeIndex=\"10\"><preset name=\"Preset 1\"/></Widenerpresets>");
    LoopbackServer server({ExchangeReply(ExchangeHexOf(kServerPresets))});
    EXPECT_EQ(Exchange(server), 0);
    EXPECT_EQ(server.Requests().size(), 1u) << "nothing to send";
    YXMLItem store;
    ASSERT_TRUE(store.LoadFromFile(YPath(kStore)));
    EXPECT_EQ(store.GetAttributeWithDefault("ExchangeIndex", ""), "10");
}

TEST_F(PresetExchange, BadRepliesAndRefusedUploadsLeaveTheStoreFile)
{
    // Each row holds the receive and the send reply; an empty second one means that the exchange
    // fails before sending. In order: a preset without a name, content that is not hexadecimal, a
    // folder without a name, an upload answered with something other than ok, and an HTTP error.
    const std::string badReplies[][2] = {
        {ExchangeReply(ExchangeHexOf("<x><preset ExchangeIndex=\"3\"/></x>")), ""},
        {ExchangeReply(ExchangeHexOf("<x><preset name=\"A\" compressed=\"1\" ExchangeIndex=\"3\">QQ</preset></x>")),
         ""},
        {ExchangeReply(ExchangeHexOf("<x><Directory><preset name=\"A\" ExchangeIndex=\"3\"/></Directory></x>")), ""},
        {ExchangeReply(ExchangeHexOf(kServerPresets)), ExchangeReply("NO")},
        {ExchangeReply(ExchangeHexOf(kServerPresets)), "HTTP/1.0 500 Oops\n\n"},
    };
    for (const auto& replies : badReplies)
    {
        // The store is rewritten for each row, so one row's outcome cannot hide in the next.
        WriteFile(kStore, kLocalStore);
        std::vector<std::string> script{replies[0]};
        if (!replies[1].empty())
            script.push_back(replies[1]);
        LoopbackServer server(script);
        ExchangeTestProgress progress;
        try
        {
            Exchange(server, progress);
            ADD_FAILURE() << replies[0];
        }
        catch (const YException& e)
        {
            // The cause is not passed on: these different failures end in the same message.
            EXPECT_EQ(e.GetMessage(), "Could not access the preset exchange server.");
        }
        // Compared byte for byte, so not even the time of the attempt may be added here, unlike
        // after an unreachable server.
        EXPECT_EQ(ReadFile(kStore), kLocalStore);
        EXPECT_EQ(progress.closed, 1);
    }
}

// A reply the server deflated itself, in hexadecimal: text that packs far
// better than the exchange's own writer would pack it.
std::string DeflatedReplyBody(const std::string& xml)
{
    YMemoryStream packed;
    YZLibStream deflater;
    deflater.Open(&packed, true);
    deflater.Write(xml.data(), int32_t(xml.size()));
    // The compressor may hold back output until the stream is finished, so this has to come before
    // the bytes are read.
    deflater.Finish();
    deflater.Close();
    return packed.ReadAllAsHexText(true).ToStdString();
}

// A reply of under half a megabyte that inflated to two million nodes took
// half a gigabyte: now it is read within a budget in proportion to its size,
// refused as a server that cannot be used, and the store keeps its presets.
TEST_F(PresetExchange, AReplyThatInflatesFarBeyondItsSizeIsRefused)
{
    // Just under the bound of every document, as the reply was.
    std::string xml = "<x>";
    // Counting an element and its attribute as one node each, a preset takes two, hence the half.
    // With the root, an even bound gives kMaxXMLNodes - 1, so the general limit would let the
    // document pass and only the budget tied to the reply's size refuses it.
    for (int32_t i = 0; i < kMaxXMLNodes / 2 - 1; ++i)
        xml += "<preset name=\"p\"/>";
    xml += "</x>";
    const std::string body = DeflatedReplyBody(xml);
    // Makes sure that the reply really is small (489 * 1024 = 500736 characters); otherwise its
    // budget might be large enough and the test would prove nothing.
    ASSERT_LT(body.size(), size_t(489) << 10);

    YXMLItem decoded("kept");
    // Called directly because the exchange replaces the message with its general one, which would
    // hide that the node limit was the reason.
    const Thrown thrown = ThrownBy([&] { DecodeReply(YString::FromUTF8Text(body.c_str()), decoded); });
    EXPECT_NE(thrown.message.find(kXMLNodesError), std::string::npos) << thrown.message;
    EXPECT_EQ(decoded.SubItems().Count(), 0);

    WriteFile(kStore, kLocalStore);
    YXMLItem before;
    ASSERT_TRUE(before.LoadFromFile(YPath(kStore)));
    LoopbackServer server({ExchangeReply(body)});
    ExchangeTestProgress progress;
    try
    {
        Exchange(server, progress);
        ADD_FAILURE() << "the flood was taken";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), "Could not access the preset exchange server.");
    }
    YXMLItem after;
    ASSERT_TRUE(after.LoadFromFile(YPath(kStore)));
    EXPECT_TRUE(after.HasAttribute("LastOnlineExchange")); // only the attempt is recorded
    // The attempt's time is removed before comparing. Trees are compared rather than bytes, since
    // the file has been written anew.
    after.RemoveAttribute("LastOnlineExchange");
    EXPECT_EQ(DescribeTree(after), DescribeTree(before));
    EXPECT_EQ(progress.closed, 1);
}

TEST_F(PresetExchange, CancelAndUnreachableServers)
{
    WriteFile(kStore, kLocalStore);
    {
        LoopbackServer server({ExchangeReply(ExchangeHexOf(kServerPresets))});
        // The first check passes and the second cancels, before the store is written.
        ExchangeTestProgress progress(1);
        try
        {
            Exchange(server, progress);
            ADD_FAILURE();
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), "Processing has been cancelled.");
        }
        // A cancelled exchange does not count as an attempt: the file stays the same to the byte.
        EXPECT_EQ(ReadFile(kStore), kLocalStore);
    }
    // Nothing answers: the attempt is recorded.
    const YString closed = YString::FromUTF8Text(
        ("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/yonlinepresetexchange.php").c_str());
    ExchangeTestProgress progress;
    EXPECT_THROW(ExchangePresetsOnline(YPath(kStore), "Widener", closed, progress, options_), YException);
    YXMLItem store;
    ASSERT_TRUE(store.LoadFromFile(YPath(kStore)));
    // A failed connection does write the store, but only to record the attempt; the index stays at
    // 1, so the next exchange still receives the same presets.
    EXPECT_TRUE(store.HasAttribute("LastOnlineExchange"));
    EXPECT_EQ(store.GetAttributeWithDefault("ExchangeIndex", ""), "1");
}

// Cancels at the given wait for the network.
class WaitCancellingProgress : public ExchangeTestProgress
{
public:
    explicit WaitCancellingProgress(int32_t cancelAtWait) : cancelAtWait_(cancelAtWait) {}
    void WhileWaiting() override
    {
        // Once cancelled, the short circuit stops the counting, so waits keeps the number at which
        // the cancel came. With 3, the first two waits pass and the third throws.
        cancelled_ = cancelled_ || ++waits >= cancelAtWait_;
        CheckCancelled();
    }
    // Replaces the counting check of the base class. The flag stays set, so later checks throw as
    // well, not just the wait that cancelled.
    void CheckCancelled() override
    {
        if (cancelled_)
            YThrowTranslated("Processing has been cancelled.");
    }
    int32_t waits = 0;

private:
    int32_t cancelAtWait_;
    bool cancelled_ = false;
};

// A server that sends a byte now and then kept the editor waiting for
// minutes, and Cancel could not act.
TEST_F(PresetExchange, ASlowServerCanBeCancelledWhileItIsWaitedFor)
{
    // The plain pass has to come first: the secure pass sets makeStream in the shared options, and
    // it would otherwise still be in place for the plain one.
    for (const bool secure : {false, true})
    {
        WriteFile(kStore, kLocalStore);
        // The pause between the pieces of a reply, long enough for the client to be found waiting.
        const std::chrono::milliseconds pause(400);
        std::unique_ptr<LoopbackTransport> transport;
        if (secure)
        {
            transport = std::make_unique<TLSLoopbackTransport>("localhost", TLSLoopbackTransport::Ending::Reply, pause);
            options_.makeStream = [] {
                return std::make_unique<YHTTPSStream>(
                    YString::FromUTF8Text(TLSLoopbackTransport::AuthorityFile().c_str()));
            };
        }
        else
            transport = std::make_unique<TricklingTransport>(pause);
        LoopbackServer server({ExchangeReply(ExchangeHexOf(kServerPresets))}, std::move(transport));
        WaitCancellingProgress progress(3);
        EXPECT_EQ(
            ThrownBy([&] { Exchange(server, progress, secure ? "https://localhost" : "http://127.0.0.1"); }).message,
            "Processing has been cancelled.")
            << secure;
        // Exactly three waits: the exchange stopped at the cancelling one and did not go on
        // waiting for the rest of the reply.
        EXPECT_EQ(progress.waits, 3);
        EXPECT_EQ(ReadFile(kStore), kLocalStore);
    }
}

TEST(YPresetExchangeAddress, RemoteServersOnlyOverHTTPS)
{
    // Plain HTTP is refused for a private network address as for a public one. Hosts that merely
    // begin like a loopback address, "127.0.0.1.example" and "1270.0.0.1", must not pass for one.
    // FTP is refused even on loopback, and HTTPS still needs a host.
    for (const char* refused : {"", "http://presets.example/yonlinepresetexchange.php", "http://10.0.0.1/x",
                                "http://127.0.0.1.example/x", "ftp://127.0.0.1/x", "http://1270.0.0.1/x", "https:///x"})
        EXPECT_THROW(CheckServerAddress(refused), YException) << refused;
    // Plain HTTP is accepted for localhost and for other 127.x.x.x addresses, not just 127.0.0.1.
    // The scheme is compared without regard to case, and a port may follow the host.
    for (const char* allowed :
         {"http://127.0.0.1:8080/yonlinepresetexchange.php", "HTTP://localhost/x", "http://127.1.2.3/x",
          "https://presets.example/yonlinepresetexchange.php", "HTTPS://10.0.0.1:8443/x"})
        EXPECT_NO_THROW(CheckServerAddress(allowed)) << allowed;
}
} // namespace
