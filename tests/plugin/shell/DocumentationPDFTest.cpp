// The plug-in's documentation writer on the headless window system: in
// documentation mode it hands the page it wrote to the converter of the GPU
// settings, which leaves a PDF of the same name beside it; without a
// converter that may be started nothing starts, and a converter that fails
// or hangs leaves no PDF and ends the run with its message. The converters
// are small scripts of the test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YDocumentation.h"
#include "plugin/shell/YPluginDocumentationWriter.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// A page name that is no path of its own.
constexpr const char* kWindowName = "Doc/Main";
constexpr const char* kPageName = "Doc%2FMain";

class DocumentationPDF : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        InstallHeadlessWindowSystem(manager_);
        window_ = std::make_unique<ProbeControl>(nullptr, kWindowName, YRect{0, 0, 199, 99});
        window_->CreateWindow(nullptr, kWindowName, 0, YPoint{100, 50}, YSize{200, 100}, false);
        window_->ShowWindow();
        GetWindowsSettings().documentationMode = true;
        MakeFolder("bin");
    }
    void TearDown() override
    {
        GetWindowsSettings() = YWindowsSettings();
        window_.reset();
        GetGlobalEventProcessor()->ProcessEvents();
        YWindowsCore::SetInstance(nullptr);
        TempFolderTest::TearDown();
    }

    // A converter script in "bin" that records its arguments, one a line
    // after their count, then runs the body.
    std::string WriteConverter(const char* name, const std::string& body, mode_t mode = 0755)
    {
        const std::string path = Path(std::string("bin/") + name);
        WriteFile(std::string("bin/") + name,
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + Path("arguments") + "'\n" + body + "\n");
        chmod(path.c_str(), mode);
        return path;
    }
    static void SetConverter(const std::string& converter)
    {
        GetWindowsSettings().pdfConverter = YString::FromUTF8Text(converter.c_str());
    }
    static std::string Page(const char* extension)
    {
        return YDocumentationWriter::GetDocumentationFolder().ToStdString() + "/" + kPageName + "." + extension;
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Thrown Generate(std::chrono::milliseconds bound = YPluginDocumentationWriter::kDefaultConversionBound)
    {
        YPluginDocumentationWriter writer(bound);
        return ThrownBy([&] { writer.GenerateDocumentation(*window_); });
    }

    YWindowsCore manager_;
    std::unique_ptr<ProbeControl> window_;
};

TEST_F(DocumentationPDF, TheConverterMakesThePDFBesideThePageFromTheTwoPaths)
{
    SetConverter(WriteConverter("html2pdf", "cp \"$1\" \"$2\""));
    EXPECT_EQ(Generate().message, "");
    ASSERT_TRUE(std::filesystem::exists(Page("html")));
    ASSERT_TRUE(std::filesystem::exists(Page("pdf")));
    EXPECT_EQ(Contents(Page("pdf")), Contents(Page("html")));
    EXPECT_EQ(ReadFile("arguments"), "2\n" + Page("html") + "\n" + Page("pdf") + "\n");
}

TEST_F(DocumentationPDF, WithoutAConverterThatMayStartOnlyThePageIsWritten)
{
    const std::string converter = WriteConverter("html2pdf", "cp \"$1\" \"$2\"");
    const std::string plainFile = WriteConverter("plain", "cp \"$1\" \"$2\"", 0644);
    const struct
    {
        std::string setting;
        bool documentationMode;
    } cases[] = {
        {"", true},
        {"bin/html2pdf", true},      // relative
        {Path("bin/missing"), true}, // no such file
        {plainFile, true},           // not executable
        {Path("bin"), true},         // a folder
        {converter, false},          // outside documentation mode
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove(Page("html"));
        SetConverter(c.setting);
        GetWindowsSettings().documentationMode = c.documentationMode;
        EXPECT_EQ(Generate().message, "") << c.setting;
        EXPECT_TRUE(std::filesystem::exists(Page("html"))) << c.setting;
        EXPECT_FALSE(std::filesystem::exists(Page("pdf"))) << c.setting;
        EXPECT_FALSE(Present("arguments")) << c.setting;
    }
}

TEST_F(DocumentationPDF, AConverterThatFailsOrHangsLeavesNoPDFAndEndsTheRun)
{
    const struct
    {
        const char* name;
        std::string body;
        std::chrono::milliseconds bound;
    } cases[] = {
        {"fails", "echo partial > \"$2\"; exit 1", YPluginDocumentationWriter::kDefaultConversionBound},
        {"writes-nothing", "exit 0", YPluginDocumentationWriter::kDefaultConversionBound},
        {"hangs", "echo partial > \"$2\"; exec sleep 30", std::chrono::milliseconds(200)},
    };
    for (const auto& c : cases)
    {
        SetConverter(WriteConverter(c.name, c.body));
        // A PDF of an earlier run does not pass for this one's.
        std::filesystem::create_directories(YDocumentationWriter::GetDocumentationFolder().ToStdString());
        std::ofstream(Page("pdf")) << "earlier";
        const Thrown thrown = Generate(c.bound);
        EXPECT_EQ(thrown.message, "The PDF of \"" + Page("html") + "\" could not be made.") << c.name;
        EXPECT_TRUE(std::filesystem::exists(Page("html"))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Page("pdf"))) << c.name;
        EXPECT_TRUE(Present("arguments")) << c.name;
        std::filesystem::remove(Path("arguments"));
    }
}
} // namespace
