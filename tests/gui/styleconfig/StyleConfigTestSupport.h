#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styleconfig/YStyleConfigurationExtensions.h"
#include "gui/styleconfig/YStyleWizard.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "tests/gui/styles/StyleTestSupport.h"

// A window manager on the headless window system, with the DejaVu faces as
// the system fonts, whose textured style reads a temporary style folder of copies of a shipped package ("Style00",
// "Style01", ...), with the style configuration installed.
class StyleConfigTest : public StyleTest
{
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        YWindows::SetWizardOffered(false);
        MakeFolder("styles");
        Folder() = Path("styles");
    }
    void TearDown() override
    {
        YWindows::Shutdown();
        GetStyleExtensions() = YStyleExtensions();
        YWindows::SetEditorMode(YWindows::EditorMode::Sliders);
        StyleTest::TearDown();
    }

    // count copies of the shipped package.
    void MakeStyles(int count)
    {
        std::ifstream in(std::string(YSTYLE_FOLDER) + "/Minimalistic.ystyle", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty());
        for (int i = 0; i < count; ++i)
        {
            char name[32];
            std::snprintf(name, sizeof name, "styles/Style%02d.ystyle", i);
            WriteFile(name, bytes);
        }
    }
    // Starts the window manager with the settings' attributes (XML text);
    // the script may queue input for windows made while it starts.
    void Start(const std::string& attributes = "", const std::function<void(YWindowSystemHeadless&)>& script = nullptr)
    {
        YXMLItem settings("StyleConfiguration");
        if (!attributes.empty())
        {
            const std::string text = "<StyleConfiguration " + attributes + "/>";
            YMemoryStream stream;
            stream.Write(text.data(), int32_t(text.size()));
            stream.Seek(0, YStream::kSeekFromStart);
            ASSERT_TRUE(settings.Load(stream));
        }
        // A screen the wizard fits at every size, so that it keeps the scale.
        YWindowSystemHeadless::Options options;
        options.workArea = YRect{0, 0, 5119, 3999};
        auto system = std::make_unique<YWindowSystemHeadless>(options);
        system_ = system.get();
        if (script)
            script(*system_);
        try
        {
            YWindows::Services services;
            services.style = &MakeFolderStyle;
            services.styleWizard = &OfferStyleWizardWindow;
            services.styleExtensions = StyleConfigurationExtensions();
            services.widgets.xmlRows = {&RegisterWidgetXmlCreators};
            YWindows::Initialize(nullptr, &settings, nullptr, std::move(system), services);
        }
        catch (const YException& e)
        {
            FAIL() << e.GetMessage().ToStdString() << " / " << e.GetContext().ToStdString();
        }
        ASSERT_NE(YWindows::GetInstance(), nullptr);
    }
    YTexturedStyle& Style() { return *dynamic_cast<YTexturedStyle*>(YWindows::GetInstance()->GetStyle()); }
    static void Deliver() { GetGlobalEventProcessor()->ProcessEvents(); }
    // The store of a style's presets in the user data folder.
    void WriteStore(const std::string& style, const std::string& presets)
    {
        ASSERT_EQ(system(("mkdir -p " + Path("home/.local/share/TarovineStudios")).c_str()), 0);
        const std::string name = "StyleSettings_" + style + "presets";
        WriteFile("home/.local/share/TarovineStudios/" + name + ".xml", "<" + name + ">" + presets + "</" + name + ">");
    }

    YWindowSystemHeadless* system_ = nullptr;

private:
    static std::string& Folder()
    {
        static std::string folder;
        return folder;
    }
    static std::unique_ptr<YStyle> MakeFolderStyle()
    {
        auto style = std::make_unique<YTexturedStyle>();
        style->SetResourcePathSetting(YString::FromUTF8Text(Folder().c_str()));
        return style;
    }
};
