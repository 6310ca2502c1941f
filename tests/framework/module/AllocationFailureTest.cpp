// Running out of memory at any allocation while reading outside data: every
// reader either succeeds or throws "Out of memory.", leaves its target as it
// was and leaks nothing. Each case fails the first, second, third ...
// allocation of one run until a run gets through without meeting the failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/YList.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"
#include "tests/framework/module/PackageBytes.h"
#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScriptedHTTPStream.h"
#include "tests/support/Tracked.h"
#include "tests/support/YStringPrinting.h"

namespace
{
constexpr int64_t kMaxAllocations = 100000;

struct Attempt
{
    bool succeeded = false;  // the operation returned
    bool metFailure = false; // the failing allocation came during the operation
};

// Runs the operation while allocation n of this thread fails. The only
// failure allowed is the framework's "Out of memory." (code 0). Nothing here
// allocates while the failure is armed.
template <class Operation>
Attempt RunFailing(int64_t n, Operation&& operation)
{
    Attempt attempt;
    std::optional<YException> thrown;
    const char* foreign = nullptr;
    {
        AllocationFailure failure(n);
        try
        {
            operation();
            attempt.succeeded = true;
        }
        catch (const YException& e)
        {
            thrown.emplace(e);
        }
        catch (const std::bad_alloc&)
        {
            foreign = "std::bad_alloc";
        }
        catch (...)
        {
            foreign = "a foreign exception";
        }
        attempt.metFailure = failure.Triggered();
    }
    EXPECT_EQ(foreign, nullptr) << foreign;
    if (thrown)
    {
        EXPECT_EQ(thrown->GetMessage(), "Out of memory.");
        EXPECT_EQ(thrown->GetCode(), 0);
        EXPECT_TRUE(attempt.metFailure) << "failed without running out of memory";
    }
    return attempt;
}

// run(n) builds a target, runs the operation through RunFailing, checks the
// target and destroys everything it made; the blocks alive before and after
// must be the same.
template <class Run>
void FailEachAllocationInTurn(Run&& run)
{
    if (!AllocationCounter::CountsCAllocations())
        GTEST_SKIP() << "this build does not see malloc";
    for (int64_t n = 1; n < kMaxAllocations; ++n)
    {
        SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
        const int64_t live = AllocationCounter::LiveBlocks();
        const Attempt attempt = run(n);
        if (testing::Test::HasFailure()) // its report holds blocks of its own
            return;
        EXPECT_EQ(AllocationCounter::LiveBlocks(), live) << "blocks leaked";
        if (attempt.succeeded && !attempt.metFailure)
        {
            EXPECT_GT(n, 1) << "the operation allocated nothing, so nothing was tested";
            return;
        }
        if (testing::Test::HasFailure())
            return;
    }
    FAIL() << "the operation never got through";
}

// Every subitem names its item as its parent.
bool ParentsLinked(const YXMLItem& item)
{
    for (const YXMLItem* subitem : item.SubItems())
        if (subitem->GetParent() != &item || !ParentsLinked(*subitem))
            return false;
    return true;
}

const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!-- a preset as the plug-in writes it -->\n"
    "<preset name=\"Wide &amp; warm\" version=\"3\" e=\"5\" d=\"4\" c=\"3\" b=\"2\" a=\"1\">\n"
    "  <band index=\"0\" gain=\"-1.5\" q=\"0.7\">low <![CDATA[<shelf>]]> end</band>\n"
    "  <band index=\"1\" gain=\"2.25\"/>\n"
    "  <note lang=\"fr\">\xC3\xA9largi, &lt;doux&gt; et tr\xC3\xA8s large sur les pads, "
    "avec une basse centr\xC3\xA9"
    "e qui ne bouge pas du tout</note>\n"
    "  <empty/>\n"
    "</preset>\n";

void FillOldTree(YXMLItem& item)
{
    item.SetAttribute("kept", "1");
    item.SetAttribute("also", "2");
    YXMLItem* child = item.AddSubItem("child");
    child->SetText("old text");
    child->AddSubItem("grandchild")->SetAttribute("x", "y");
}

std::string Compressed(const std::string& document)
{
    YXMLItem item;
    YMemoryStream plain;
    SetBytes(plain, document);
    item.Load(plain);
    YMemoryStream compressed;
    item.SaveCompressed(compressed, "utf-8");
    return BytesOf(compressed);
}

// Loads the bytes into an item that holds an old tree, with allocation n
// failing; the item holds the document's tree or its old one.
template <class Load>
Attempt LoadFailing(int64_t n, const std::string& bytes, const std::string& expected, Load&& load)
{
    YXMLItem item("old");
    FillOldTree(item);
    const std::string before = DescribeTree(item);
    YMemoryStream stream;
    SetBytes(stream, bytes);
    const Attempt attempt = RunFailing(n, [&] { load(item, stream); });
    EXPECT_EQ(DescribeTree(item), attempt.succeeded ? expected : before);
    EXPECT_TRUE(ParentsLinked(item));
    return attempt;
}

// The tree of a document loaded without failures (which also builds what
// the first load builds once, such as the codec tables).
std::string TreeOf(const std::string& document)
{
    YXMLItem item;
    YMemoryStream stream;
    SetBytes(stream, document);
    item.LoadCompressedOrPlain(stream);
    return DescribeTree(item);
}

TEST(AllocationFailure, LoadingXMLText)
{
    const std::string expected = TreeOf(kDocument);
    FailEachAllocationInTurn(
        [&](int64_t n)
        { return LoadFailing(n, kDocument, expected, [](YXMLItem& item, YStream& stream) { item.Load(stream); }); });
}

TEST(AllocationFailure, LoadingCompressedOrPlainXML)
{
    const std::string expected = TreeOf(kDocument);
    for (const std::string& bytes : {Compressed(kDocument), kDocument})
    {
        SCOPED_TRACE(bytes == kDocument ? "plain" : "compressed");
        FailEachAllocationInTurn(
            [&](int64_t n)
            {
                return LoadFailing(n, bytes, expected,
                                   [](YXMLItem& item, YStream& stream) { item.LoadCompressedOrPlain(stream); });
            });
    }
}

std::string Payload()
{
    std::string payload;
    for (int i = 0; i < 20000; ++i)
        payload += char('a' + (i * 7 + i / 100) % 26);
    return payload;
}

TEST(AllocationFailure, ReadingACompressedStream)
{
    const std::string payload = Payload();
    const std::string compressed = ZLibCompress(payload);
    FailEachAllocationInTurn(
        [&](int64_t n)
        {
            YMemoryStream source;
            FillStream(source, compressed);
            std::string inflated(payload.size(), '\0');
            int32_t got = 0;
            const Attempt attempt = RunFailing(n,
                                               [&]
                                               {
                                                   YZLibStream zlib;
                                                   zlib.Open(&source, false);
                                                   got = zlib.Read(inflated.data(), int32_t(inflated.size()));
                                                   zlib.Close();
                                               });
            if (attempt.succeeded)
            {
                EXPECT_EQ(got, int32_t(payload.size()));
                EXPECT_TRUE(inflated == payload);
            }
            return attempt;
        });
}

TEST(AllocationFailure, ReadingCompressedBinaryDataOfAnItem)
{
    const std::string payload = Payload();
    YXMLItem item;
    item.SetBinaryData(payload.data(), int32_t(payload.size()), true);
    for (int mode : {YXMLItem::kBinaryStrict, YXMLItem::kBinaryLenient})
    {
        SCOPED_TRACE(mode);
        FailEachAllocationInTurn(
            [&](int64_t n)
            {
                std::string target(payload.size(), '-');
                const Attempt attempt =
                    RunFailing(n, [&] { item.GetBinaryData(target.data(), int32_t(target.size()), true, mode); });
                EXPECT_TRUE(target == (attempt.succeeded ? payload : std::string(payload.size(), '-')));
                return attempt;
            });
    }
}

// Ids, stored bytes and content of every entry, then the index.
std::string DescribePackage(YResourcePackage& package)
{
    std::string out;
    for (YResourceEntry* entry : package.Entries())
        out += entry->GetId().ToStdString() + "=" + ReadAll(OpenPackagedResource(*entry)) + ";";
    return out + DescribeTree(package) + (package.IsDataBorrowed() ? " borrowed " : " owned ") +
           std::to_string(package.DataSize());
}

// A package with a compressed index and one compressed entry among plain ones.
std::string NewPackage()
{
    const std::string compressedEntry = ZLibCompress("inflated image bytes");
    const std::string data = "first-" + compressedEntry + "third";
    const std::string index = "<?xml version=\"1.0\" encoding=\"utf-8\"?><resources><resources>"
                              "<resourceEq id=\"first\" offset=\"0\" size=\"6\"/>"
                              "<resourceEq id=\"second\" offset=\"6\" size=\"" +
                              std::to_string(compressedEntry.size()) +
                              "\" compressed=\"1\"/>"
                              "<resourceGeneral id=\"third\" offset=\"" +
                              std::to_string(6 + compressedEntry.size()) + "\" size=\"5\"/></resources></resources>";
    return PackageOf(Compressed(index), data);
}

TEST(AllocationFailure, AReadResourceKeepsNoDecompressor)
{
    if (!AllocationCounter::CountsCAllocations())
        GTEST_SKIP() << "only operator new is counted here";
    YResourcePackage package;
    YMemoryStream stream;
    FillStream(stream, NewPackage());
    LoadResourcePackage(package, stream);
    YResourceEntry& entry = GetPackagedResource(package, "second");
    std::string content(64, '\0');
    for (int read = 0; read < 2; ++read)
    {
        const int64_t before = AllocationCounter::LiveBlocks();
        {
            const YOpenedResource opened(entry);
            content.resize(size_t(opened.Stream().Read(content.data(), int32_t(content.size()))));
            EXPECT_GT(AllocationCounter::LiveBlocks(), before);
        }
        EXPECT_EQ(AllocationCounter::LiveBlocks(), before);
        EXPECT_EQ(content, "inflated image bytes");
        content.resize(64);
    }
}

TEST(AllocationFailure, LoadingAResourcePackage)
{
    const std::string oldBytes = PackageWith({{"resourceEq", "old", "former bytes", false}});
    const std::string newBytes = NewPackage();
    for (bool inPlace : {false, true})
    {
        SCOPED_TRACE(inPlace ? "in place" : "from a stream");
        std::string expected;
        {
            YResourcePackage package;
            YMemoryStream stream;
            FillStream(stream, newBytes);
            LoadResourcePackage(package, stream);
            expected = DescribePackage(package);
            if (inPlace)
                expected.replace(expected.rfind(" owned "), 7, " borrowed ");
        }
        FailEachAllocationInTurn(
            [&](int64_t n)
            {
                YResourcePackage package;
                YMemoryStream old;
                FillStream(old, oldBytes);
                LoadResourcePackage(package, old);
                const std::string before = DescribePackage(package);
                YMemoryStream stream;
                FillStream(stream, newBytes);
                const Attempt attempt = RunFailing(n,
                                                   [&]
                                                   {
                                                       if (inPlace)
                                                           LoadResourcePackageInPlace(package, stream);
                                                       else
                                                           LoadResourcePackage(package, stream);
                                                   });
                EXPECT_EQ(DescribePackage(package), attempt.succeeded ? expected : before);
                EXPECT_TRUE(ParentsLinked(package));
                return attempt;
            });
    }
}

std::string Values(const YList<Tracked>& list)
{
    std::string out;
    for (const Tracked* item : list)
        out += std::to_string(item->value);
    return out;
}

TEST(AllocationFailure, AddingToOwningLists)
{
    FailEachAllocationInTurn(
        [](int64_t n)
        {
            YList<Tracked> list;
            YList<Tracked> more;
            for (int i = 0; i < 4; ++i) // a full block
                list.Add(std::make_unique<Tracked>(i));
            more.Add(std::make_unique<Tracked>(7));
            auto added = std::make_unique<Tracked>(9);
            const Attempt attempt = RunFailing(n,
                                               [&]
                                               {
                                                   list.InsertAt(1, std::move(added));
                                                   list.TakeAllFrom(more);
                                               });
            if (attempt.succeeded)
            {
                EXPECT_EQ(Values(list), "091237");
            }
            else
            {
                EXPECT_TRUE(Values(list) == "0123" || Values(list) == "09123");
                EXPECT_EQ(Values(more), "7");
                EXPECT_EQ(Tracked::alive, list.Count() + 1); // the one not added is deleted
            }
            return attempt;
        });
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(AllocationFailure, AddingTranslations)
{
    // Five texts of one bucket: four in the dictionary, and the one added goes
    // before them (names are made in ascending order).
    std::map<int, std::vector<YString>> byBucket;
    std::vector<YString> texts;
    for (int i = 0; i < 26 * 26 * 26 && texts.size() < 5; ++i)
    {
        const char name[] = {char('a' + i / 676), char('a' + i / 26 % 26), char('a' + i % 26), 0};
        const YString text = YString::CopyText(name);
        std::vector<YString>& bucket = byBucket[YTranslationDictionary::BucketOf(text, YString())];
        bucket.push_back(text);
        if (bucket.size() == 5)
            texts = bucket;
    }
    ASSERT_EQ(texts.size(), 5u);
    const YString added = texts.front();
    texts.erase(texts.begin());
    FailEachAllocationInTurn(
        [&](int64_t n)
        {
            YTranslationDictionary dictionary;
            for (const YString& text : texts)
                dictionary.Add(text, YString(), YString::CopyText("translated"));
            const Attempt attempt =
                RunFailing(n, [&] { dictionary.Add(added, YString(), YString::CopyText("Beenden")); });
            for (const YString& text : texts)
                EXPECT_EQ(TranslateText(dictionary, text, YString()), "translated");
            EXPECT_EQ(TranslateText(dictionary, added, YString()), attempt.succeeded ? YString("Beenden") : added);
            return attempt;
        });
}

TEST(AllocationFailure, AddingReplyHeaders)
{
    FailEachAllocationInTurn(
        [](int64_t n)
        {
            ScriptedHTTPStream http({});
            const YString name = YString::CopyText("X-Widening");
            const Attempt attempt = RunFailing(n, [&] { http.AddHeader(name, "wide"); });
            EXPECT_EQ(http.ReplyHeaders().Count(), attempt.succeeded ? 1 : 0);
            return attempt;
        });
}
} // namespace
