// Resource packages: the built-in package, look-ups, compressed entries,
// saving and loading, and damaged packages.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/module/YBuiltInResources.h"
#include "framework/module/YResourcePackage.h"
#include "tests/framework/module/PackageBytes.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks loading, look-up, saving and rejection of resource packages, which consist of a 12-byte
// header, an XML index and a data block that the entries point into by offset and size. Small
// helpers turn byte strings into loaded packages and entries back into bytes, so the tests compare
// contents. The built-in package is read in place from its constant array, while most other tests
// load through a stream and leave the package with its own copy. Damaged packages go through both
// ways of loading and must give the same message.
uint32_t HeaderField(const uint8_t* bytes, int index)
{
    // The index counts 32-bit fields, so field 2 starts at byte 8.
    const uint8_t* field = bytes + 4 * index;
    // Widening to unsigned comes before the shift, because a promoted int holding 0x80 or more
    // would run into the sign bit when shifted by 24. The lowest byte comes first: AC 06 00 00
    // reads as 0x6AC, or 1708.
    return uint32_t(field[0]) | uint32_t(field[1]) << 8 | uint32_t(field[2]) << 16 | uint32_t(field[3]) << 24;
}

void LoadBytes(YResourcePackage& package, const std::string& bytes)
{
    // The stream dies when this function returns, yet callers go on to read entries, so the
    // package must hold its own copy of the data.
    YMemoryStream stream;
    FillStream(stream, bytes);
    LoadResourcePackage(package, stream);
}

YString Attribute(const YResourceEntry& entry, const char* name)
{
    // A missing attribute reads as empty text, so comparisons fail with a readable difference.
    return entry.GetElement()->GetAttributeWithDefault(name, YString());
}

std::string EntryBytes(YResourceEntry& entry)
{
    // Opens the entry afresh at each call, so repeated calls start from its first byte whether or
    // not it is compressed.
    return ReadAll(OpenPackagedResource(entry));
}

class BuiltInPackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YMemoryStream bytes;
        // The cast only satisfies the parameter type. The array is constant, so nothing may write
        // through this stream.
        bytes.SetData(const_cast<uint8_t*>(kBuiltInResourcePackage), int32_t(kBuiltInResourcePackageSize));
        // The package keeps pointing at the array after the local stream is gone. That works
        // because the array lives as long as the program; a temporary buffer would leave the
        // package dangling.
        LoadResourcePackageInPlace(package_, bytes);
    }

    YResourcePackage package_;
};

TEST_F(BuiltInPackageTest, HasTheHeaderAndTheEntriesInOrder)
{
    EXPECT_EQ(HeaderField(kBuiltInResourcePackage, 0), 0u);
    // The second field is the length of the index and the third that of the data. The data
    // therefore starts at 12 + 1708 = 1720, and the package takes 41904 bytes in all.
    EXPECT_EQ(HeaderField(kBuiltInResourcePackage, 1), 1708u);
    EXPECT_EQ(HeaderField(kBuiltInResourcePackage, 2), 40184u);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // This index is stored as plain XML directly behind the header, unlike the compressed one that
    // saving writes.
    EXPECT_EQ(std::memcmp(kBuiltInResourcePackage + 12, declaration.data(), declaration.size()), 0);

    const char* const ids[] = {
        "Eqallpass",      "Eqbandpass",     "Eqeqpoint",      "Eqeqpoint1",       "Eqeqpoint10",      "Eqeqpoint2",
        "Eqeqpoint3",     "Eqeqpoint4",     "Eqeqpoint5",     "Eqeqpoint6",       "Eqeqpoint7",       "Eqeqpoint8",
        "Eqeqpoint9",     "Eqhighpass",     "Eqhighshelf",    "Eqhighslope",      "Eqlowpass",        "Eqlowshelf",
        "Eqlowslope",     "Eqnotch",        "Eqpeak",         "MultiBandBypass0", "MultiBandBypass1", "MultiBandMute0",
        "MultiBandMute1", "MultiBandSolo0", "MultiBandSolo1", "Generallogo"};
    // An assertion that ends the test, because the loop below indexes 28 entries without a further
    // check.
    ASSERT_EQ(package_.Entries().Count(), 28);
    EXPECT_EQ(package_.DataSize(), 40184);
    EXPECT_TRUE(package_.IsDataBorrowed());
    int32_t offset = 0;
    for (int i = 0; i < 28; ++i)
    {
        YResourceEntry& entry = *package_.Entries()[i];
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(entry.GetId(), ids[i]);
        EXPECT_FALSE(entry.IsCompressed());
        // Entries lie end to end in index order: each offset equals the sum of the sizes before
        // it. The comparison has to come before this entry's own size is added.
        EXPECT_EQ(Attribute(entry, "offset"), YString::FromInteger(offset));
        offset += int32_t(YString::ToInteger(Attribute(entry, "size")));
    }
    // The running sum must reach the data size exactly, so no bytes are left over after the last
    // entry.
    EXPECT_EQ(offset, 40184);
}

// Uncompressed 32-bit true-colour TGA of the listed size; the multiband
// images end with the TGA 2.0 footer.
TEST_F(BuiltInPackageTest, EntriesAreTrueColourImagesOfTheirKind)
{
    struct Kind
    {
        const char* id;
        const char* element;
        int width, height;
        size_t bytes;
    };
    // A size is the 18-byte TGA header plus width * height * 4. For Eqnotch that is 18 + 26 * 16 *
    // 4 = 1682. MultiBandSolo1 comes to 502 this way, and the 26-byte footer brings it to 528.
    const Kind kinds[] = {{"Eqnotch", "resourceEq", 26, 16, 1682},
                          {"Eqeqpoint7", "resourceEq", 19, 19, 1462},
                          {"MultiBandSolo1", "resourceMultiBand", 11, 11, 528},
                          {"Generallogo", "resourceGeneral", 32, 32, 4114}};
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.id);
        YResourceEntry& entry = GetPackagedResource(package_, kind.id);
        EXPECT_EQ(entry.GetElement()->GetName(), kind.element);
        // This direct view of the stored bytes is open to uncompressed entries only; a compressed
        // one makes the call throw.
        const std::string image = ReadAll(GetUncompressedResourceStream(entry));
        ASSERT_EQ(image.size(), kind.bytes);
        EXPECT_EQ(image[2], 2); // uncompressed true colour
        // Width and height are stored low byte first. The casts matter where char is signed, since
        // a byte of 0x80 or more would otherwise become negative.
        EXPECT_EQ(uint8_t(image[12]) | uint8_t(image[13]) << 8, kind.width);
        EXPECT_EQ(uint8_t(image[14]) | uint8_t(image[15]) << 8, kind.height);
        EXPECT_EQ(image[16], 32);
        // Anything beyond the header and the pixels counts as a footer: 528 > 502 for the
        // multiband image, but 4114 > 4114 is false for the logo.
        const bool footer = image.size() > 18 + size_t(kind.width * kind.height * 4);
        EXPECT_EQ(footer, std::string(kind.element) == "resourceMultiBand");
        if (footer)
        {
            // The explicit length of 18 takes in the NUL that ends the signature.
            EXPECT_EQ(image.substr(image.size() - 18), std::string("TRUEVISION-XFILE.\0", 18));
        }
    }
}

TEST_F(BuiltInPackageTest, LookUpIgnoresCaseAndThrowsForAMissingId)
{
    EXPECT_EQ(GetPackagedResource(package_, "eqpeak").GetId(), "Eqpeak");
    EXPECT_TRUE(HasPackagedResource(package_, "GENERALLOGO"));
    // A prefix of "Eqpeak" does not match, as ids are compared whole.
    EXPECT_FALSE(HasPackagedResource(package_, "Eqpea"));
    const Thrown thrown = ThrownBy([&] { GetPackagedResource(package_, "x"); });
    EXPECT_EQ(thrown.message, "Cannot find requested resource (x).");
    // A failed look-up carries code 0, whereas damaged package bytes are reported with 256.
    EXPECT_EQ(thrown.code, 0);
}

TEST(YResourcePackageTest, CompressedEntriesOpenThroughTheInflater)
{
    const std::string content(3000, 'z');
    YResourcePackage package;
    // The helper receives bytes that are already compressed, and the flag marks the entry so that
    // opening it inflates them.
    LoadBytes(package, PackageWith({{"resourceGeneral", "packed", ZLibCompress(content), true},
                                    {"resourceGeneral", "plain", "abc", false}}));
    YResourceEntry& packed = GetPackagedResource(package, "packed");
    EXPECT_TRUE(packed.IsCompressed());
    EXPECT_EQ(EntryBytes(packed), content);
    EXPECT_EQ(EntryBytes(packed), content); // opened again from the start
    // A direct memory view would hand out the compressed bytes as if they were the content, so the
    // request is refused.
    const Thrown thrown = ThrownBy([&] { GetUncompressedResourceStream(packed); });
    EXPECT_EQ(thrown.message, "Attempt to attach compressed resource using memory-stream.");
    EXPECT_EQ(EntryBytes(GetPackagedResource(package, "plain")), "abc");
}

TEST(YResourcePackageTest, ElementsStartingWithResourceAreEntries)
{
    YResourcePackage package;
    // Entries sit in a second "resources" element inside the outer one. Those whose element name
    // begins with "resource", in either letter case, are taken; "resourc" is one letter short and
    // "image" does not match at all.
    LoadBytes(package, PackageOf("<resources><resources>"
                                 "<resourceAnything id=\"a\" offset=\"0\" size=\"1\"/>"
                                 "<resource id=\"b\" offset=\"1\" size=\"1\"/>"
                                 "<RESOURCEUpper id=\"c\" offset=\"2\" size=\"1\"/>"
                                 "<resourc id=\"d\" offset=\"0\" size=\"1\"/>"
                                 "<image id=\"e\" offset=\"0\" size=\"1\"/>"
                                 "</resources></resources>",
                                 "xyz"));
    ASSERT_EQ(package.Entries().Count(), 3);
    EXPECT_EQ(package.Entries()[0]->GetId(), "a");
    EXPECT_EQ(package.Entries()[1]->GetId(), "b");
    EXPECT_EQ(package.Entries()[2]->GetId(), "c");
    // The data is "xyz", so offset 2 with size 1 gives "z".
    EXPECT_EQ(EntryBytes(*package.Entries()[2]), "z");
}

TEST(YResourcePackageTest, SavedPackagesLoadWithTheSameEntriesAndBytes)
{
    YResourcePackage original;
    // One plain, one compressed and one empty entry, so that saving has to preserve the flag, the
    // stored bytes and a size of zero.
    LoadBytes(original, PackageWith({{"resourceEq", "One", "first bytes", false},
                                     {"resourceEq", "Two", ZLibCompress("second"), true},
                                     {"resourceGeneral", "Empty", "", false}}));
    YMemoryStream saved;
    SaveResourcePackage(original, saved);
    // Saving leaves the stream behind the last byte written, and loading reads from the current
    // position.
    saved.Seek(0, YStream::kSeekFromStart);
    YResourcePackage copy;
    LoadResourcePackage(copy, saved);

    ASSERT_EQ(copy.Entries().Count(), original.Entries().Count());
    for (int i = 0; i < copy.Entries().Count(); ++i)
    {
        YResourceEntry& a = *original.Entries()[i];
        YResourceEntry& b = *copy.Entries()[i];
        SCOPED_TRACE(a.GetId().ToStdString());
        EXPECT_EQ(a.GetId(), b.GetId());
        EXPECT_EQ(a.IsCompressed(), b.IsCompressed());
        for (const char* attribute : {"offset", "size"})
            EXPECT_EQ(Attribute(a, attribute), Attribute(b, attribute));
        // Reading the original as well shows that saving left it usable.
        EXPECT_EQ(EntryBytes(a), EntryBytes(b));
    }
    EXPECT_FALSE(copy.IsDataBorrowed());
    // Comparing the whole data block also covers bytes that the entries do not refer to.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.Data()), size_t(copy.DataSize())),
              std::string(reinterpret_cast<const char*>(original.Data()), size_t(original.DataSize())));

    // The saved index is compressed: its first byte is a zlib header, not '<'.
    saved.Seek(12, YStream::kSeekFromStart);
    // Offset 12 is the first byte after the header. As the copy above loaded correctly, the loader
    // must accept a compressed index as well as a plain one.
    EXPECT_EQ(*saved.GetCurrentData(), 0x78);
}

TEST(YResourcePackageTest, ReadsPackagesFromStreamsWithoutSize)
{
    const std::string bytes = PackageWith({{"resourceEq", "Id", "data", false}});
    PlainStream plain(Bytes(bytes.begin(), bytes.end()));
    YResourcePackage package;
    LoadResourcePackage(package, plain);
    // The entry is stored as "Id", so this also relies on the look-up ignoring case.
    EXPECT_EQ(EntryBytes(GetPackagedResource(package, "id")), "data");
}

TEST(YResourcePackageTest, ResetEmptiesThePackage)
{
    YResourcePackage package;
    LoadBytes(package, PackageWith({{"resourceEq", "Id", "data", false}}));
    EXPECT_FALSE(package.IsEmpty());
    package.Reset();
    EXPECT_TRUE(package.IsEmpty());
    // Entries have to go together with the data, since their offsets would otherwise refer to
    // bytes that no longer exist.
    EXPECT_EQ(package.Entries().Count(), 0);
    EXPECT_EQ(package.DataSize(), 0);
}

// Packages from disk are outside input: each damage gives a clear error and
// nothing is read past the bytes there are.
TEST(YResourcePackageTest, DamagedPackagesThrow)
{
    const std::string readError = "Could not read required data from stream.";
    const std::string outside = "Invalid position of resource (a) in the package.";
    const std::string index =
        "<resources><resources><resourceX id=\"a\" offset=\"0\" size=\"4\"/></resources></resources>";
    // The data is always the four bytes "abcd", so a valid entry needs offset + size of at most 4.
    auto withEntry = [](const std::string& attributes)
    { return PackageOf("<resources><resources><resourceX " + attributes + "/></resources></resources>", "abcd"); };
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string message;
        // 256 goes with bytes that run out and with bad positions, 0 with a missing attribute.
        int32_t code;
    };
    // The short header has 8 of its 12 bytes, and the truncated data 2 of its 4. An entry at
    // offset 2 with size 3 ends at 5, past the four bytes. Offset 5 is refused even with size 0,
    // because the start itself must lie within the data. The run of zeros has a valid value but
    // too many digits. The huge sizes would be negative as signed numbers and wrap when added in
    // 32 bits, so they must fail as a plain read error.
    const Case cases[] = {
        {"empty", "", readError, 256},
        {"short header", LittleEndian32(0) + LittleEndian32(3), readError, 256},
        {"index longer than the stream", LittleEndian32(0) + LittleEndian32(1000) + LittleEndian32(0) + "<a/>",
         readError, 256},
        {"data shorter than declared", PackageOf(index, "abcd").substr(0, 12 + index.size() + 2), readError, 256},
        {"huge sizes", LittleEndian32(0) + LittleEndian32(0xFFFFFFF0u) + LittleEndian32(0xFFFFFFF0u), readError, 256},
        {"entry past the data", withEntry("id=\"a\" offset=\"2\" size=\"3\""), outside, 256},
        {"offset past the data", withEntry("id=\"a\" offset=\"5\" size=\"0\""), outside, 256},
        {"negative size", withEntry("id=\"a\" offset=\"0\" size=\"-1\""), outside, 256},
        {"offset not a number", withEntry("id=\"a\" offset=\"x\" size=\"1\""), outside, 256},
        {"offset too long", withEntry("id=\"a\" offset=\"00000000000\" size=\"1\""), outside, 256},
        {"missing id", withEntry("offset=\"0\" size=\"1\""), "Could not find required attribute (id).", 0},
        {"missing size", withEntry("id=\"a\" offset=\"0\""), "Could not find required attribute (size).", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YResourcePackage package;
        const Thrown thrown = ThrownBy([&] { LoadBytes(package, c.bytes); });
        EXPECT_EQ(thrown.message, c.message);
        EXPECT_EQ(thrown.code, c.code);
        // The only entry in the index is the damaged one, so none may have been added.
        EXPECT_EQ(package.Entries().Count(), 0);

        // The same bytes read in place.
        YMemoryStream stream;
        FillStream(stream, c.bytes);
        // The package that has just failed is used again, which also checks that a failed load
        // does not stand in the way of the next.
        EXPECT_EQ(ThrownBy([&] { LoadResourcePackageInPlace(package, stream); }).message, c.message);
    }
}

TEST(YResourcePackageTest, EntriesBeforeADamagedOneStay)
{
    YResourcePackage package;
    // The first entry covers bytes 0 and 1 of "abcd". The second starts at 3 and would end at 5,
    // one past the data.
    const std::string bytes = PackageOf("<resources><resources>"
                                        "<resourceX id=\"good\" offset=\"0\" size=\"2\"/>"
                                        "<resourceX id=\"bad\" offset=\"3\" size=\"2\"/>"
                                        "</resources></resources>",
                                        "abcd");
    EXPECT_EQ(ThrownBy([&] { LoadBytes(package, bytes); }).message,
              "Invalid position of resource (bad) in the package.");
    // Entries are added as they are checked, so a throw keeps those before it. Callers that need
    // all or nothing must reset the package themselves.
    ASSERT_EQ(package.Entries().Count(), 1);
    // The kept entry can still be read, so the data must be in place before the entries are
    // checked.
    EXPECT_EQ(EntryBytes(*package.Entries()[0]), "ab");

    // A new load starts from an empty package.
    LoadBytes(package, PackageWith({{"resourceEq", "other", "x", false}}));
    ASSERT_EQ(package.Entries().Count(), 1);
    EXPECT_EQ(package.Entries()[0]->GetId(), "other");
}

TEST(YResourcePackageTest, AnIndexWithoutResourcesGivesNoEntries)
{
    YResourcePackage package;
    LoadBytes(package, PackageOf("<resources/>", ""));
    // An index without the inner element is valid and simply empty; no exception is expected.
    EXPECT_EQ(package.Entries().Count(), 0);
    EXPECT_NE(package.FindSubItem("resources"), nullptr); // created empty
}
} // namespace
