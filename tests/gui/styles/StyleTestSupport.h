/*
 * Builds style packages in memory and gives tests a textured style loaded from them. The encoders
 * turn pixels into TGA and mask bytes, StylePackageBuilder collects such bytes as named blocks
 * beside an XML description, and Build joins both into one package. FillMinimalStyle supplies the
 * least content, and StyleTest feeds the package to a YTexturedStyle through a memory stream. A
 * style is given its resources first and is initialised with the window manager afterwards.
 */
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/YGuiEnumNames.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindowsCore.h"
#include "gui/drawing/YSystemFonts.h"
#include "gui/styles/YTexturedStyle.h"
#include "tests/framework/platform/FileTestSupport.h"

// The fonts of Debian's fonts-dejavu-core that the style tests use.
inline const std::string kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A 32-bit true-colour TGA of the pixels (bottom row first, 8 alpha bits).
inline std::vector<uint8_t> EncodeTGA(int32_t width, int32_t height, const std::vector<YColor>& pixels)
{
    // The 18 bytes are the TGA header, and what is not set stays zero. Type 2 is uncompressed true
    // colour; width and height are stored low byte first, so 300 becomes 44, 1.
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = uint8_t(width);
    bytes[13] = uint8_t(width >> 8);
    bytes[14] = uint8_t(height);
    bytes[15] = uint8_t(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;
    // The pixels come in with the top row first and are written from the last row up: a 2 x 2
    // image goes out in the order 2, 3, 0, 1. The vector must hold width times height entries.
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = 0; x < width; ++x)
        {
            const YColor c = pixels[size_t(y * width + x)];
            bytes.insert(bytes.end(), {c.b, c.g, c.r, c.a});
        }
    return bytes;
}

inline std::vector<uint8_t> SolidTGA(int32_t width, int32_t height, YColor color)
{
    return EncodeTGA(width, height, std::vector<YColor>(size_t(width * height), color));
}

// A run-length TGA of one colour: packets of 128 equal pixels, so a large
// image takes a few bytes per 128 pixels.
inline std::vector<uint8_t> RunLengthTGA(int32_t width, int32_t height, YColor color)
{
    // A 0 x 0 image yields the header alone; the type is then changed to 10, run-length true
    // colour, and the real size filled in.
    std::vector<uint8_t> bytes = EncodeTGA(0, 0, {});
    bytes[2] = 10;
    bytes[12] = uint8_t(width);
    bytes[13] = uint8_t(width >> 8);
    bytes[14] = uint8_t(height);
    bytes[15] = uint8_t(height >> 8);
    // The top bit marks a run and the low seven bits hold its length less one. 300 pixels become
    // runs of 128, 128 and 44 with the lead bytes 0xFF, 0xFF and 0xAB, each followed by one
    // colour: 15 bytes. The count is 64-bit so that width times height cannot overflow.
    for (int64_t left = int64_t(width) * height; left > 0; left -= 128)
        bytes.insert(bytes.end(),
                     {uint8_t(0x80 | (std::min<int64_t>(left, 128) - 1)), color.b, color.g, color.r, color.a});
    return bytes;
}

// The "MASK" form of a coverage image.
inline std::vector<uint8_t> EncodeMask(int32_t width, int32_t height, const std::vector<uint8_t>& coverage)
{
    // Four letters and four 32-bit values, low byte first, make 20 bytes ahead of the coverage, so
    // a 4 x 4 check mark takes 36 bytes.
    std::vector<uint8_t> bytes{'M', 'A', 'S', 'K'};
    for (int32_t value : {width, height, 0, 0})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(uint32_t(value) >> shift));
    bytes.insert(bytes.end(), coverage.begin(), coverage.end());
    return bytes;
}

// A style package put together from a description and named blocks.
class StylePackageBuilder
{
public:
    StylePackageBuilder() : description_(std::make_unique<YXMLItem>(YString::CopyText("ystyle"))) {}

    YXMLItem& Description() { return *description_; }
    // A block; a compressed one is stored deflated and marked so.
    YXMLItem& AddBlock(const std::string& id, const std::vector<uint8_t>& bytes, bool compressed = false)
    {
        // The returned element takes further attributes for the block's index entry. It lives on
        // the heap, so the reference survives later AddBlock calls that move the vector's
        // contents, until RemoveBlock deletes the block.
        Block block{id, bytes, compressed, std::make_unique<YXMLItem>(YString::CopyText("resource"))};
        if (compressed)
        {
            uLongf size = compressBound(uLong(bytes.size()));
            // compressBound gives the largest size the result can have; compress2 then puts the
            // real length into size, and the second resize cuts the buffer to it.
            block.bytes.resize(size);
            EXPECT_EQ(compress2(block.bytes.data(), &size, bytes.data(), uLong(bytes.size()), 9), Z_OK);
            block.bytes.resize(size);
        }
        blocks_.push_back(std::move(block));
        return *blocks_.back().element;
    }
    void RemoveBlock(const std::string& id)
    {
        std::erase_if(blocks_, [&](const Block& block) { return block.id == id; });
    }

    // The package bytes: 0, index length, data length, the index, the data.
    std::vector<uint8_t> Build() const
    {
        // The index is a copy of the description, so Build can be called repeatedly and leaves the
        // builder unchanged.
        YXMLItem index("ystyle");
        index.Assign(*description_);
        YXMLItem& resources = *index.AddSubItem("resources");
        std::vector<uint8_t> data;
        for (const Block& block : blocks_)
        {
            YXMLItem& entry = *resources.AddSubItem("resource");
            entry.Assign(*block.element);
            entry.SetName("resource");
            entry.SetAttribute("id", YString::CopyText(block.id.c_str()));
            // The offset counts from the start of the data part and is taken before the block's
            // bytes are appended: blocks of 36, 36 and 10 bytes get 0, 36 and 72.
            SetAttributeInteger(entry, "offset", int32_t(data.size()));
            SetAttributeInteger(entry, "size", int32_t(block.bytes.size()));
            if (block.compressed)
                entry.SetAttribute("compressed", "1");
            data.insert(data.end(), block.bytes.begin(), block.bytes.end());
        }
        YMemoryStream text;
        index.Save(text, true, "utf-8");
        std::vector<uint8_t> bytes;
        for (uint32_t value : {0u, uint32_t(text.GetSize()), uint32_t(data.size())})
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(uint8_t(value >> shift));
        // GetCurrentData starts at the stream's position, which Save has moved, so without the
        // seek the copy would begin in the wrong place.
        text.Seek(0, YStream::kSeekFromStart);
        bytes.insert(bytes.end(), text.GetCurrentData(), text.GetCurrentData() + text.GetSize());
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    }

    void WriteTo(const std::string& path) const
    {
        const std::vector<uint8_t> bytes = Build();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    struct Block
    {
        std::string id;
        std::vector<uint8_t> bytes;
        bool compressed = false;
        std::unique_ptr<YXMLItem> element;
    };
    std::unique_ptr<YXMLItem> description_;
    std::vector<Block> blocks_;
};

// The least package a style loads: the required elements and blocks, every
// font from the package's DejaVu Sans, the check marks 4 x 4, cursors 2 x 2.
inline void FillMinimalStyle(StylePackageBuilder& package)
{
    YXMLItem& d = package.Description();
    d.AddSubItem("defaultcontrolsizes");
    d.AddSubItem("minimalcontrolsizes");
    YXMLItem& fonts = *d.AddSubItem("fonts");
    for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3"})
    {
        YXMLItem& font = *fonts.AddSubItem(name);
        // All seven fonts name the same block, so the package carries the font file once.
        font.SetAttribute("id", "font");
        font.SetAttribute("height", "12");
    }
    package.AddBlock("font", ReadBytes(kDejaVuFolder + "DejaVuSans.ttf"));
    for (const char* element : {"window", "panel", "control", "edit", "menu"})
        for (const char* caption : {"smallcaption", "normalcaption", "largecaption"})
            d.GetOrCreateSubItem(element)->GetOrCreateSubItem(caption)->SetAttribute("captionheight", "16");
    for (const char* bar : {"hscrollbar", "vscrollbar"})
        d.GetOrCreateSubItem(bar)->SetAttribute("arrowsize", "0");
    YXMLItem& marks = *d.AddSubItem("controlcheckbox");
    marks.SetAttribute("iconon", "markon");
    marks.SetAttribute("iconoff", "markoff");
    marks.SetAttribute("icongrayed", "markgrayed");
    for (const char* mark : {"markon", "markoff", "markgrayed"})
        package.AddBlock(mark, EncodeMask(4, 4, std::vector<uint8_t>(16, 255)));
    for (const char* cursor : kStdCursorNames)
        package.AddBlock(std::string("cursor") + cursor, SolidTGA(2, 2, YColor(0, 0, 0, 255)));
}

// A temporary data folder, the DejaVu faces as the only system fonts, and a
// window manager for the style to initialise with (no window system: the
// screen counts as 1024 x 748).
class StyleTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(YFreeTypeLibrary::Start());
        MakeFolder("fonts");
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        {
            std::ifstream in(kDejaVuFolder + name, std::ios::binary);
            ASSERT_TRUE(in.good()) << "fonts-dejavu-core is not installed";
            std::ofstream(Path(std::string("fonts/") + name), std::ios::binary) << in.rdbuf();
        }
        YSystemFonts::ClearList();
        YSystemFonts::SetFolders({YPath("fonts")});
    }
    void TearDown() override
    {
        // The font list and folders are static and would outlast the test, so they are reset
        // before the base class cleans up the temporary folder.
        YSystemFonts::ClearList();
        YSystemFonts::RestoreDefaultFolders();
        TempFolderTest::TearDown();
    }

    // The minimal package, changed as the test says, initialised.
    std::unique_ptr<YTexturedStyle> MinimalStyle(const std::function<void(StylePackageBuilder&)>& change = {})
    {
        StylePackageBuilder package;
        FillMinimalStyle(package);
        // The change comes after the filling so that it can override or remove minimal content;
        // calling an empty std::function would throw, hence the check.
        if (change)
            change(package);
        auto style = StyleWith(package);
        style->Initialize(manager_);
        return style;
    }

    // A style holding the package's bytes, not yet initialised.
    static std::unique_ptr<YTexturedStyle> StyleWith(const StylePackageBuilder& package)
    {
        auto style = std::make_unique<YTexturedStyle>();
        const std::vector<uint8_t> bytes = package.Build();
        YMemoryStream stream;
        stream.Write(bytes.data(), int32_t(bytes.size()));
        // Writing leaves the position at the end, so the stream is rewound before LoadResources
        // reads it.
        stream.Seek(0, YStream::kSeekFromStart);
        style->LoadResources(stream);
        return style;
    }

    YWindowsCore manager_;
};
