// The window manager's settings files: "GPU.xml" and "StyleSettings.cfg".
#include "framework/core/YEnumNameTable.h"
#include "framework/core/YException.h"
#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YStringList.h"
#include "framework/module/YModule.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "framework/platform/YXMLFile.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styles/YBuiltInStyle.h"
#include "gui/window/YWindows.h"

namespace
{
constexpr const char* kStyleSettingsFile = "StyleSettings.cfg";
constexpr const char* kGPUSettingsFile = "GPU.xml";

YWindows::EditorMode g_editorMode = YWindows::EditorMode::Buttons;
bool g_perProductStyleSettings = true;
bool g_wizardOffered = false;

// Reads an XML file into the item; false (and the item as it was, or
// emptied) when it is missing or cannot be read.
bool LoadXML(YXMLItem& item, const YString& path)
{
    return YGuarded("YWindows::LoadSettingsFile", false,
                    [&] { return LoadXMLFile(item, path, YFileSizeLimit::kConfiguration); });
}

// Initialises the style with the package it holds; false when that fails.
bool TryInitialize(YStyle& style, YWindowsCore& manager)
{
    try
    {
        style.Initialize(manager);
        return true;
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        return false;
    }
}

// Gives the style the settings and initialises it; false when the style
// cannot be used with them.
bool TryStyleSettings(YStyle& style, YWindowsCore& manager, YXMLItem& settings)
{
    try
    {
        style.LoadSettings(settings);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        return false;
    }
    return TryInitialize(style, manager);
}

// The default package, else each package of the style's folder in order,
// else the style's built-in package, else the package compiled in: a
// package that cannot be used (too large a font, images over the budget,
// a missing or damaged file) does not keep the editor from opening. True
// when it came to the compiled-in package.
bool LoadFirstUsableStyle(YStyle& style, YWindowsCore& manager)
{
    YXMLItem defaults;
    if (TryStyleSettings(style, manager, defaults))
        return false;
    YStringList names;
    style.ListStyles(names);
    for (const YString& name : names)
    {
        YXMLItem named;
        named.SetAttribute("Style", name);
        if (TryStyleSettings(style, manager, named))
            return false;
    }
    style.SetResources(nullptr);
    if (TryInitialize(style, manager))
        return false;
    style.SetResources(LoadBuiltInStylePackage());
    style.Initialize(manager);
    return true;
}

// An attribute's decimal integer, or the fallback when absent.
int64_t IntegerAttribute(YXMLItem& item, const char* name, int64_t fallback)
{
    return item.HasAttribute(name) ? YString::ToInteger(item.GetAttribute(), 10) : fallback;
}

YWindows::EditorMode ReadEditorMode(YXMLItem& item)
{
    if (!item.HasAttribute("EditorMode"))
        return YWindows::EditorMode::Buttons;
    return YWindows::EditorMode(GetEnumNameTable<kEditorControlKindNames>().Parse(item.GetAttribute(), 0));
}

// Sets every attribute of the source on the target, then appends copies of
// the source's subitems.
void Overlay(YXMLItem& target, const YXMLItem& source)
{
    for (const YAttribute* attribute : source.Attributes())
        target.SetAttribute(attribute->name, attribute->value);
    for (const YXMLItem* sub : source.SubItems())
        target.AddSubItem(sub->GetName())->Assign(*sub);
}
} // namespace

YWindows::EditorMode YWindows::GetEditorMode() noexcept
{
    return g_editorMode;
}

void YWindows::SetEditorMode(EditorMode mode) noexcept
{
    g_editorMode = mode;
}

bool YWindows::IsPerProductStyleSettings() noexcept
{
    return g_perProductStyleSettings;
}

void YWindows::SetPerProductStyleSettings(bool on) noexcept
{
    g_perProductStyleSettings = on;
}

bool YWindows::IsWizardOffered() noexcept
{
    return g_wizardOffered;
}

void YWindows::SetWizardOffered(bool on) noexcept
{
    g_wizardOffered = on;
}

YString YWindows::GetGPUSettingsPath() const
{
    if (YModule* module = GetModule())
        return module->GetDataPath_File_User(kGPUSettingsFile, false);
    return YFile::AppendRelativePath(YFile::GetSystemFolder(YFile::SystemFolder::UserData), kGPUSettingsFile);
}

void YWindows::LoadGPUSettings()
{
    YWindowsSettings& settings = GetWindowsSettings();
    if (settings.gpuAcceleration == YGPUMode::Disabled)
        return;
    YXMLItem item;
    if (!LoadXML(item, GetGPUSettingsPath()))
        return;
    settings.gpuAccelerationChosen = item.HasAttribute("Enable");
    settings.gpuAcceleration = YGPUMode(IntegerAttribute(item, "Enable", int32_t(settings.gpuAcceleration)));
    if (item.HasAttribute("EnablePluginKeyboardInput"))
        settings.pluginKeyboardInput = uint8_t(YString::ToInteger(item.GetAttribute(), 10)) != 0;
    settings.documentationMode = uint8_t(IntegerAttribute(item, "Doc", 0)) != 0;
    if (settings.documentationMode)
    {
        settings.generateScreenshots = uint8_t(IntegerAttribute(item, "GenerateScreenshots", 0)) != 0;
        settings.generateDocumentation = uint8_t(IntegerAttribute(item, "GenerateDocumentation", 0)) != 0;
        // Debian's converter, which the build's packages bring; an empty
        // setting makes no PDF.
        settings.pdfConverter = item.GetAttributeWithDefault("PDFConverter", YString("/usr/bin/weasyprint"));
    }
}

void YWindows::SaveGPUSettings()
{
    YWindowsSettings& settings = GetWindowsSettings();
    settings.gpuAccelerationChosen = true;
    const YString path = GetGPUSettingsPath();
    YXMLItem item("GPU");
    if (!LoadXML(item, path))
    {
        item.Clear();
        item.SetName("GPU");
    }
    item.SetAttribute("Enable", YString::FromInteger(int32_t(settings.gpuAcceleration)));
    item.SetAttribute("EnablePluginKeyboardInput", settings.pluginKeyboardInput ? "1" : "0");
    item.SaveToFile(path, false, "utf-8");
}

YString YWindows::GetStyleSettingsPath(bool perProduct) const
{
    YModule* module = GetModule();
    YString folder;
    if (module)
        folder = module->GetDataPath_User(perProduct ? module->GetName() : YString(), false);
    else
        folder = YFile::GetSystemFolder(YFile::SystemFolder::UserData);
    return YFile::AppendRelativePath(folder, kStyleSettingsFile);
}

bool YWindows::LoadStyleSettingsFile(YXMLItem& item)
{
    auto load = [&item](const YString& path)
    {
        if (!LoadXMLFile(item, path, YFileSizeLimit::kConfiguration))
            YThrowUntranslated("The style settings could not be read.");
    };
    if (!IsPerProductStyleSettings())
    {
        load(GetStyleSettingsPath(false));
        styleSettingsSource_ = 0;
        return false;
    }
    const YString perProduct = GetStyleSettingsPath(true);
    if (YFile::Exists(perProduct))
    {
        load(perProduct);
        styleSettingsSource_ = 1;
        return false;
    }
    load(GetStyleSettingsPath(false));
    styleSettingsSource_ = 0;
    return true;
}

void YWindows::LoadStyle(YXMLItem* styleSettings)
{
    PrepareChangeStyleOfWindows(nullptr);
    YStyle* style = GetStyle();
    auto apply = [&](YXMLItem& settings)
    {
        SetEditorMode(ReadEditorMode(settings));
        style->LoadSettings(settings);
        style->Initialize(*this);
    };
    YXMLItem item;
    try
    {
        const bool fellBack = LoadStyleSettingsFile(item);
        if (fellBack && styleSettings)
            Overlay(item, *styleSettings);
        apply(item);
        SetWizardOffered(false);
        return;
    }
    catch (const YException&)
    {
        styleSettingsSource_ = -1;
    }
    // Settings that cannot be read or a style that cannot be used give way
    // to the passed settings, and those to the first package that works at
    // the default size, so that no file keeps the editor from opening.
    if (styleSettings)
    {
        try
        {
            apply(*styleSettings);
            return;
        }
        catch (const YException&)
        {
        }
    }
    if (LoadFirstUsableStyle(*style, *this))
        NoteStartProblem(
            YFormat(YTranslate("No usable style package was found in \"{0}\". The built-in style is used."),
                    style->GetResourcePath()));
}

void YWindows::StoreStyleConfiguration(YXMLItem& item)
{
    item.SetName("StyleConfiguration");
    if (YStyle* style = GetStyle())
        style->SaveSettings(item);
    item.SetAttribute("EditorMode", kEditorControlKindNames[int32_t(GetEditorMode()) % 3]);
}

void YWindows::SaveStyleSettings(int32_t mode)
{
    YXMLItem item;
    StoreStyleConfiguration(item);
    if (mode < 0)
        mode = IsPerProductStyleSettings() ? 1 : 0;
    item.SaveToFile(GetStyleSettingsPath(mode != 0), false, "utf-8");
}

void YWindows::SaveStyleLookAtTheFilesScale()
{
    YXMLItem item;
    StoreStyleConfiguration(item);
    // The file the style was read from: the shared one stands in for a
    // per-product file not written yet.
    const bool perProduct = IsPerProductStyleSettings();
    const YString path = GetStyleSettingsPath(perProduct);
    YXMLItem file;
    if (!LoadXMLFile(file, perProduct && !YFile::Exists(path) ? GetStyleSettingsPath(false) : path,
                     YFileSizeLimit::kConfiguration))
        file.Clear();
    for (const char* name : {"ResizeX", "ResizeY"})
    {
        if (file.HasAttribute(name))
            item.SetAttribute(name, file.GetAttribute());
        else
            item.RemoveAttribute(name);
    }
    item.SaveToFile(path, false, "utf-8");
}

void YWindows::ResetStyleSettings(YXMLItem* styleSettings)
{
    YGuardedVoid("YWindows::ResetStyleSettings",
                 [&]
                 {
                     const YString path = GetStyleSettingsPath(true);
                     if (YFile::Exists(path))
                         YFile::DeleteFile(path);
                     if (!GetStyle())
                         return;
                     LoadStyle(styleSettings);
                     RelayoutWindowsOfStyle(nullptr);
                 });
}
