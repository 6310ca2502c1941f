// The state chunk every format hands its host: what it is made of, what the
// reader accepts, and that a refused chunk changes nothing.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLCompressedBudget.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/support/TestData.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Inflate(const std::vector<uint8_t>& chunk)
{
    YMemoryStream source;
    source.SetData(const_cast<uint8_t*>(chunk.data()), int32_t(chunk.size()));
    YZLibStream inflater;
    inflater.Open(&source, false);
    std::string text;
    char buffer[256];
    for (int32_t read; (read = inflater.Read(buffer, sizeof(buffer))) > 0;)
        text.append(buffer, size_t(read));
    inflater.Close();
    return text;
}

std::vector<uint8_t> Deflate(const std::string& text)
{
    YMemoryStream target;
    YZLibStream deflater;
    deflater.Open(&target, true);
    deflater.Write(text.data(), int32_t(text.size()));
    deflater.Finish();
    deflater.Close();
    target.Seek(0, YStream::kSeekFromStart);
    return std::vector<uint8_t>(target.GetCurrentData(), target.GetCurrentData() + target.GetSize());
}

// A document of that many tiny elements, spread over seven slots.
std::string ElementFloodText(int32_t elements)
{
    std::string text = "<settings>";
    text.reserve(size_t(elements) * 4 + 128);
    constexpr int32_t kSlots = 7;
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        text += "<Slot>";
        for (int32_t i = slot; i < elements; i += kSlots)
            text += "<a/>";
        text += "</Slot>";
    }
    return text + "</settings>";
}

// A small chunk that inflates to that many elements (by default more than
// any document may hold).
std::vector<uint8_t> ElementFlood(int32_t elements = kMaxXMLNodes)
{
    return Deflate(ElementFloodText(elements));
}

class HostStateChunk : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        ASSERT_TRUE(YAdapterInstances::Add());
        plugin = CreatePluginInstance();
    }
    void TearDown() override
    {
        plugin.reset();
        FormatTest::TearDown();
    }

    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin;
};

TEST_F(HostStateChunk, IsALevelNineZlibStreamOfCompactSettingsXML)
{
    const std::vector<uint8_t> chunk = YHostStateChunk::Produce(*plugin);
    ASSERT_GT(chunk.size(), 2u);
    EXPECT_EQ(chunk[0], 0x78);
    EXPECT_EQ(chunk[1], 0xDA); // the header of the best compression
    const std::string xml = Inflate(chunk);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    ASSERT_EQ(xml.rfind(declaration, 0), 0u) << xml;
    // The tree itself is compact: no indentation (the compact form ends a
    // line only after the root's start tag and each of its direct children).
    const size_t root = xml.find("<settings", declaration.size());
    ASSERT_NE(root, std::string::npos) << xml;
    EXPECT_EQ(xml.find_first_not_of("\r\n", declaration.size()), root) << xml;
    const std::string tree = xml.substr(root, xml.find_last_of('>') + 1 - root);
    EXPECT_EQ(tree.find_first_of("\t"), std::string::npos) << xml;
    // Producing changes nothing.
    EXPECT_EQ(YHostStateChunk::Produce(*plugin), chunk);
}

// The text is the committed one, and so are the bytes a host stores
// (pinned by their size and CRC-32): a faster writer or reader changes
// neither. Every third parameter is set away from its default first.
TEST_F(HostStateChunk, KeepsThePinnedTextAndBytes)
{
    const int32_t count = plugin->GetParameterCount();
    for (int32_t i = 0; i < count; i += 3)
        plugin->SetParameter(i, false, double((i * 7) % 11) / 10.0);
    const std::vector<uint8_t> chunk = YHostStateChunk::Produce(*plugin);
    std::ifstream file(TestDataFolder() + "/state/settings_chunk.xml", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::ostringstream pinned;
    pinned << file.rdbuf();
    EXPECT_EQ(Inflate(chunk), pinned.str());
    EXPECT_EQ(chunk.size(), 2822u);
    EXPECT_EQ(crc32(0, chunk.data(), uInt(chunk.size())), 2265259694u);
}

TEST_F(HostStateChunk, TheReaderTakesZlibOrPlainXMLUnderAnyRootName)
{
    const std::vector<uint8_t> chunk = YHostStateChunk::Produce(*plugin);
    const std::vector<uint8_t> plain = Bytes(Inflate(chunk));
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* root;
    } cases[] = {
        {"compressed", chunk, "settings"},
        {"plain", plain, "settings"},
        {"another root", Bytes("<preset version=\"2\"><Effect/></preset>"), "preset"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YXMLItem item;
        ASSERT_TRUE(YHostStateChunk::Parse(c.bytes.data(), c.bytes.size(), item));
        EXPECT_EQ(item.GetName(), YString(c.root));
        EXPECT_TRUE(YHostStateChunk::Load(*plugin, c.bytes.data(), c.bytes.size()));
    }
}

TEST_F(HostStateChunk, AChunkThatDoesNotParseIsRefusedAndChangesNothing)
{
    std::vector<uint8_t> truncated = YHostStateChunk::Produce(*plugin);
    truncated.resize(truncated.size() / 2);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes("not a chunk")},
        {"declaration only", Bytes("<?xml version=\"1.0\" encoding=\"utf-8\"?>")},
        {"truncated zlib", truncated},
        {"binary", {0x00, 0xFF, 0x13, 0x78, 0x9C}},
    };
    plugin->SetParameter(0, false, 0.25);
    const double value = plugin->GetParameter(0);
    const std::vector<uint8_t> before = YHostStateChunk::Produce(*plugin);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YXMLItem item("kept");
        EXPECT_FALSE(YHostStateChunk::Parse(c.bytes.data(), c.bytes.size(), item));
        EXPECT_EQ(item.GetName(), YString("kept"));
        EXPECT_FALSE(YHostStateChunk::Load(*plugin, c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(plugin->GetParameter(0), value);
        EXPECT_EQ(YHostStateChunk::Produce(*plugin), before);
    }
    // Far too large a chunk is not even read.
    EXPECT_FALSE(YHostStateChunk::Parse(before.data(), YHostStateChunk::kMaxSize + 1, *std::make_unique<YXMLItem>()));
}

TEST_F(HostStateChunk, ASmallChunkOfTooManyElementsIsRefusedAndChangesNothing)
{
    plugin->SetParameter(0, false, 0.25);
    const std::vector<uint8_t> before = YHostStateChunk::Produce(*plugin);
    // Past the bound of every document, and past the budget of a chunk this
    // small: its nodes would cost far more than 50 times its bytes.
    for (const int32_t elements : {kMaxXMLNodes, YXMLCompressedBudget::kMinNodes})
    {
        const std::vector<uint8_t> flood = ElementFlood(elements);
        ASSERT_LT(flood.size(), size_t(1) << 16);
        EXPECT_GT(int64_t(elements) * 200, int64_t(flood.size()) * 50);
        EXPECT_FALSE(YHostStateChunk::Load(*plugin, flood.data(), flood.size())) << elements;
        EXPECT_EQ(YHostStateChunk::Produce(*plugin), before);
    }
}

TEST_F(HostStateChunk, PlainTextOfTooManyElementsForItsSizeIsRefusedAndChangesNothing)
{
    plugin->SetParameter(0, false, 0.25);
    const std::vector<uint8_t> before = YHostStateChunk::Produce(*plugin);
    // Four bytes an element: far fewer than plain text may spend on a node
    // beyond the floor, yet well under the bound of every document.
    const int32_t elements = 2 * YXMLCompressedBudget::kMinNodes;
    const std::vector<uint8_t> flood = Bytes(ElementFloodText(elements));
    ASSERT_GT(elements, YXMLCompressedBudget::PlainNodes(int64_t(flood.size())));
    ASSERT_LT(elements, kMaxXMLNodes);
    YXMLItem item("kept");
    EXPECT_FALSE(YHostStateChunk::Parse(flood.data(), flood.size(), item));
    EXPECT_EQ(item.GetName(), YString("kept"));
    EXPECT_FALSE(YHostStateChunk::Load(*plugin, flood.data(), flood.size()));
    EXPECT_EQ(YHostStateChunk::Produce(*plugin), before);
}
} // namespace
