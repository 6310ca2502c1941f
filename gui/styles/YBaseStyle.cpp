// The base style's tables, resources and geometry.
#include "gui/styles/YBaseStyle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YSort.h"
#include "framework/module/YModule.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/styles/YStyleAttributes.h"
#include "gui/styles/YStyleFolder.h"

namespace
{
// Folder name that GetResourcePath appends to the global data folder, the user data folder and the
// module's own locations, so all of these searches depend on this one spelling.
constexpr const char* kTexturedStylesFolder = "YTexturedStyles";

// The style folder a copied plug-in carries: beside the module (VST 2), else
// in its bundle's resources (a VST 3 module lies in Contents/<arch>-linux),
// else the module's own folder.
YString ModuleStyleFolder(const YString& modulePath)
{
    // Both candidates are built from the module's folder and tried in order, so a folder beside
    // the module wins over one in the bundle's resources.
    const YString folder = YFile::ExtractFilePath(modulePath);
    for (const YString& candidate :
         {YFile::AppendRelativePath(folder, kTexturedStylesFolder),
          YFile::AppendRelativePath(YFile::AppendRelativePath(folder, "../Resources"), kTexturedStylesFolder)})
        if (YFile::Exists(candidate))
            return candidate;
    return folder;
}

// v times the factor, truncated toward zero and kept inside int32; a factor
// within 0.01 of 1 leaves v.
int32_t Scale(int32_t value, double factor) noexcept
{
    // The tolerance keeps sizes exact at a scale of practically 1: with a factor of 0.995 a size
    // of 100 stays 100 instead of being truncated to 99.
    if (std::fabs(factor - 1.0) < 0.01)
        return value;
    // Truncation drops the fraction and does not round: 15 at a factor of 1.25 is 18.75 and gives
    // 18.
    return YStyleAttributes::TruncateToInt32(double(value) * factor);
}

// The working size: per axis the collapsed size while collapsed and not 0,
// else the current size.
YSize WorkingSize(const YControl& control) noexcept
{
    return control.GetDisplayedSize();
}
} // namespace

YBaseStyle::YBaseStyle()
{
    // Covers the normal and the pressed half of the table, so a colour asked for before ReadColors
    // has run is opaque white.
    colors_.fill(YColor(255, 255, 255, 255));
}

YBaseStyle::~YBaseStyle()
{
    // The package goes before any member is destroyed, wherever it is declared; the remaining
    // members then follow in reverse order of declaration.
    resources_.reset();
}

void YBaseStyle::LoadResources(YStream& stream)
{
    // Reading goes into a local package, so an exception leaves resources_ untouched. The swap at
    // the end destroys the old package, and with it what references from GetResources or
    // GetDescriptionItem pointed to. The tables still hold the old style's values until
    // LoadStyleDescription runs.
    auto package = std::make_unique<YResourcePackage>();
    LoadResourcePackage(*package, stream);
    resources_ = std::move(package);
}

void YBaseStyle::SetResources(std::unique_ptr<YResourcePackage> package)
{
    // Null is accepted and leaves the style without a package: GetResources then throws, and the
    // next LoadStyleDescription tries the built-in one.
    resources_ = std::move(package);
}

void YBaseStyle::SaveResources(YStream& stream)
{
    SaveResourcePackage(GetResources(), stream);
}

YResourcePackage& YBaseStyle::GetResources()
{
    if (!resources_)
        YThrowTranslated("Style resources have not been loaded.");
    return *resources_;
}

YString YBaseStyle::GetResourcePath()
{
    // A path that was set is returned as it is, without a check that it exists, so a wrong setting
    // does not fall back to the folders below.
    if (!GetResourcePathSetting().IsEmpty())
        return GetResourcePathSetting();
    const YString global = YFile::AppendRelativePath(YFile::GetGlobalDataFolder(), kTexturedStylesFolder);
    if (YFile::Exists(global))
        return global;
    const YString user =
        YFile::AppendRelativePath(YFile::GetSystemFolder(YFile::SystemFolder::UserData), kTexturedStylesFolder);
    if (YFile::Exists(user))
        return user;
    // A style reads its settings before the window manager initialises it:
    // until then the running manager's module is the one it serves.
    const YWindowsCore* manager = GetOwner() ? GetOwner() : YWindowsCore::GetInstance();
    const YModule* module = manager ? manager->GetModule() : nullptr;
    // Without a window manager or a module the path is empty, and callers must expect that.
    return module ? ModuleStyleFolder(module->GetPath()) : YString();
}

void YBaseStyle::ListStyles(YStringList& list)
{
    // New names are added to what the caller already has in the list; sorting happens while the
    // new entries still carry their extension.
    YStyleFolder::AppendFilesWithExtension(GetResourcePath(), "ystyle", list);
    SortStrings(list);
    // Runs over the whole list, so entries the caller put there before are reduced to their file
    // title as well.
    for (int32_t i = 0; i < list.Count(); ++i)
        list[i] = YFile::ExtractFileTitle(list[i]);
}

void YBaseStyle::Initialize(YWindowsCore& windowManager)
{
    LoadStyleDescription(windowManager);
}

void YBaseStyle::LoadBuiltInResources()
{
    // The owner must be set by now, which is why LoadStyleDescription calls SetOwner before it
    // comes here; there is no fallback to the running window manager as in GetResourcePath.
    YModule* module = GetOwner() ? GetOwner()->GetModule() : nullptr;
    if (!module)
        YThrowMessage(YExceptionCode::General, "Cannot find requested resource ({0}).", YString("ystyle"));
    YResourceEntry& entry = GetPackagedResource(module->GetResources(), "ystyle");
    // The opened resource is a temporary that lives until the end of this statement, so its stream
    // stays valid for the whole reading.
    LoadResources(YOpenedResource(entry).Stream());
}

// ---- Tables -------------------------------------------------------------------

YAlphaMask* YBaseStyle::GetStdIcon(YStdIcon icon, const YControl*, uint8_t)
{
    // The pointer leads into the style's own table: the caller does not own it, and it must not
    // outlive the style.
    return icon >= 0 && icon < kIcons ? &icons_[size_t(icon)] : nullptr;
}

YBitmap* YBaseStyle::GetStdBitmap(YStdBitmap bitmap, const YControl*, uint8_t)
{
    // A negative value becomes a huge unsigned index, so the single comparison below rejects it
    // too.
    const auto index = size_t(bitmap);
    return index < bitmaps_.size() ? &bitmaps_[index] : nullptr;
}

YFont* YBaseStyle::GetStdFont(YStdFont font, const YControl* control, uint8_t)
{
    const auto index = size_t(font);
    if (index >= fonts_.size())
        return nullptr;
    // The font object is shared by all controls, so the upper-case switch is set anew on each
    // request and the last request decides. A caller should ask again before drawing for another
    // control. Without a control the style's setting alone counts.
    fonts_[index].SetUpperCase(enableUpperCase_ && (!control || control->Flags().upperCase));
    return &fonts_[index];
}

YCursor* YBaseStyle::GetStdCursor(YStdCursor cursor, const YControl*, uint8_t)
{
    const auto index = size_t(cursor);
    return index < cursors_.size() ? &cursors_[index] : nullptr;
}

int32_t YBaseStyle::GetMetric(YStdSize metric)
{
    const auto index = size_t(metric);
    return index < metrics_.size() ? metrics_[index] : 0;
}

uint8_t YBaseStyle::GetTextShadowAlpha(const YControl& control)
{
    const YControlType type = control.GetControlType();
    // Types outside the table get the full 255, while the table itself is filled from the
    // description.
    return IsTableType(type) ? textShadowAlphas_[size_t(type)] : 255;
}

float YBaseStyle::GetStateAlphaFactor(uint8_t drawState) const noexcept
{
    // The disabled factor applies when the Enabled bit is missing, the other three when their bit
    // is set. They multiply: disabled at 0.5 and highlighted at 0.8 give 0.4.
    float factor = (drawState & YDrawState::Enabled) ? 1.0f : stateAlphas_[DisabledAlpha];
    if (drawState & YDrawState::Focused)
        factor *= stateAlphas_[FocusedAlpha];
    if (drawState & YDrawState::Highlighted)
        factor *= stateAlphas_[HighlightedAlpha];
    if (drawState & YDrawState::Clicked)
        factor *= stateAlphas_[ClickedAlpha];
    return factor;
}

YColor YBaseStyle::GetStdColor(YStdColor color, YControl* control, uint8_t drawState)
{
    const auto index = size_t(color);
    if (index >= size_t(kColors))
        return YColor();
    YColor c = colors_[index];
    // Without a control there is no state to apply: the result is the normal colour with its alpha
    // unchanged.
    if (!control)
        return c;
    // The control's extra info may hold a packed colour of its own; alpha 0 means it has none. An
    // own colour also takes precedence over the pressed variant, which lies kColors entries
    // further on in the table.
    const YColor own = YColor::FromPacked(control->GetExtraInfo());
    if (own.a != 0)
        c = own;
    else if (IsPressedLook(*control, drawState))
        c = colors_[index + size_t(kColors)];
    // The state only fades the colour: alpha 200 at a factor of 0.4 becomes 80. The limit of 255
    // matters because a description may give factors above 1.
    const float alpha = float(c.a) * GetStateAlphaFactor(drawState);
    c.a = alpha > 0.0f ? uint8_t(std::min(alpha, 255.0f)) : 0; // NaN gives 0 too
    return c;
}

YColor YBaseStyle::AdaptColorBrightness(YColor color, const YControl* control, uint8_t drawState)
{
    const bool pressed = control && IsPressedLook(*control, drawState);
    const uint32_t target = pressed ? 128 : colors_[size_t(YStdColor::Shape)].Brightness();
    const uint32_t m = color.Brightness();
    // Black has no channel proportions to scale, and the division below needs a brightness other
    // than 0, so the result is a grey of the target brightness.
    if (m == 0)
        return YColor(uint8_t(target), uint8_t(target), uint8_t(target), color.a);
    return YColor(uint8_t(color.r * target / m), uint8_t(color.g * target / m), uint8_t(color.b * target / m), color.a);
}

bool YBaseStyle::IsPressedLook(const YControl& control, uint8_t)
{
    return control.Flags().textInverted != control.Flags().colorInverted;
}

YSize YBaseStyle::GetTypeDefaultSize(YControlType type) const noexcept
{
    return IsTableType(type) ? defaultSizes_[size_t(type)] : YSize{};
}

YSize YBaseStyle::GetTypeMinimalSize(YControlType type) const noexcept
{
    return IsTableType(type) ? minimalSizes_[size_t(type)] : YSize{};
}

// ---- Geometry ---------------------------------------------------------------------

double YBaseStyle::ClampScale(double scale) noexcept
{
    // The NaN test has to come first, since every comparison with NaN is false and std::clamp
    // would hand it back. Otherwise 3.0 becomes 2.5 and 0 becomes 0.8.
    return std::isnan(scale) ? 1.0 : std::clamp(scale, kMinimalScale, kMaximalScale);
}

int32_t YBaseStyle::ScaleX(int32_t size)
{
    return Scale(size, resizeX_);
}

int32_t YBaseStyle::ScaleY(int32_t size)
{
    return Scale(size, resizeY_);
}

// For windows the kind is not consulted, so their outer and caption borders are the same.
YSize YBaseStyle::BorderOf(const YControl& control, YBorderKind kind)
{
    // A window's root is laid out with the window's border also before its
    // native window exists (a plug-in editor's size is read before the host
    // opens it), so the size it reports is the one the window keeps.
    if (control.Flags().window || (control.IsRoot() && control.GetControlType() == YControlType::Window))
        return YSize{GetMetric(YStdSize::WindowBorderSizeX), GetMetric(YStdSize::WindowBorderSizeY)};
    return GetBorderSize(control.GetControlType(), kind);
}

// The caption height replaces the top edge instead of being added to it, so the border height set
// before is lost here. Without a caption the rectangle stays as it is.
void YBaseStyle::ApplyCaptionHeight(const YControl& control, YRect& rect)
{
    if (control.GetCaptionType() != YCaptionType::None)
        rect.top = GetCaptionHeight(control.GetControlType(), control.GetCaptionType(), control.Flags().window);
}

int32_t YBaseStyle::AddBorder(const YControl& control, bool vertical, int32_t size)
{
    // Only the border on both sides is added, never the caption: a width of 100 with a border of 3
    // gives 106. RemoveBorder undoes exactly this and does not stop at 0.
    const YSize border = BorderOf(control, YBorderKind::Outer);
    return size + 2 * (vertical ? border.height : border.width);
}

int32_t YBaseStyle::RemoveBorder(const YControl& control, bool vertical, int32_t size)
{
    const YSize border = BorderOf(control, YBorderKind::Outer);
    return size - 2 * (vertical ? border.height : border.width);
}

void YBaseStyle::GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect)
{
    const YSize size = WorkingSize(control);
    // Right and bottom are the last pixels inside, hence the extra 1: a width of 100 with a border
    // of 3 spans 3 to 96. Both rectangles start below the caption when there is one and differ
    // only in the border kind.
    auto inset = [&](YBorderKind kind)
    {
        const YSize border = BorderOf(control, kind);
        YRect rect{border.width, border.height, size.width - 1 - border.width, size.height - 1 - border.height};
        ApplyCaptionHeight(control, rect);
        return rect;
    };
    controlRect = inset(YBorderKind::Outer);
    clientRect = inset(YBorderKind::Caption);
}

bool YBaseStyle::IsPointInCaption(const YControl& control, YPoint point)
{
    if (control.GetCaptionType() != YCaptionType::None)
        return point.y < GetCaptionHeight(control.GetControlType(), control.GetCaptionType(), false);
    // Without a caption the top strip of the caption border takes its place: a height of 4 covers
    // y 0 to 3.
    return point.y < GetBorderSize(control.GetControlType(), YBorderKind::Caption).height;
}

YSize YBaseStyle::GetDefaultClientSize(const YControl& control)
{
    const YControlType type = control.GetControlType();
    if (!IsTableType(type))
        return YSize{};
    const YSize minimal = minimalSizes_[size_t(type)];
    const YSize border = BorderOf(control, YBorderKind::Outer);
    const int32_t width = minimal.width - 2 * border.width;
    const int32_t height = minimal.height - 2 * border.height;
    // A border that eats up the minimal size gives 0, not a negative size: 20 minus twice 12 would
    // be -4.
    return YSize{width < 1 ? 0 : width, height < 1 ? 0 : height};
}

YSize YBaseStyle::GetDefaultSize(const YControl& control)
{
    const YControlType type = control.GetControlType();
    if (!IsTableType(type))
        return YSize{};
    const YSize minimal = minimalSizes_[size_t(type)];
    const YSize preferred = defaultSizes_[size_t(type)];
    // The minimal size is stored unscaled and the preferred one scaled, so a small scale can push
    // the preferred size below the minimum: 20 at 0.8 is 16, and a minimum of 18 then wins.
    return YSize{std::max(minimal.width, preferred.width), std::max(minimal.height, preferred.height)};
}

YSize YBaseStyle::GetDefaultLayoutBorder(const YControl& control)
{
    const YControlType type = control.GetControlType();
    return IsTableType(type) ? layoutBorders_[size_t(type)] : YSize{};
}

YSize YBaseStyle::GetCollapsedSize(const YControl& control)
{
    const YControlType type = control.GetControlType();
    // A width of 0 means that this axis does not collapse; only the height shrinks, to the caption
    // or, without one, to the two caption borders.
    if (control.GetCaptionType() != YCaptionType::None)
        return YSize{0, GetCaptionHeight(type, control.GetCaptionType(), control.Flags().window)};
    return YSize{0, 2 * GetBorderSize(type, YBorderKind::Caption).height};
}

void YBaseStyle::ResetWindowHeight(YControl& window)
{
    window.SetSizeValue(YSize{window.GetSize().width, 0});
}

YSize YBaseStyle::ClientToControlSize(const YControl& control, YSize clientSize, YBorderKind borderKind)
{
    // The counterpart of GetClientRect: a caption stands in for the top border, so only the bottom
    // one is added. A client height of 100 with a border of 2 and a caption of 20 gives 122,
    // without a caption 104.
    const YSize border = BorderOf(control, borderKind);
    // In 64 bits: a client size a description asks for may lie near the
    // integer limit (rows times row height), and the borders then saturate.
    const int64_t height =
        control.GetCaptionType() != YCaptionType::None
            ? int64_t(clientSize.height) + border.height +
                  GetCaptionHeight(control.GetControlType(), control.GetCaptionType(), control.Flags().window)
            : int64_t(clientSize.height) + 2 * int64_t(border.height);
    return YSize{Saturate32(int64_t(clientSize.width) + 2 * int64_t(border.width)), Saturate32(height)};
}

YStyleExtensions& GetStyleExtensions() noexcept
{
    // Created on the first call with every hook null, and returned by reference so that the
    // installing library can fill it in place.
    static YStyleExtensions extensions;
    return extensions;
}

void YBaseStyle::ApplyColorSchemePreset(YXMLItem& description, const YString& styleName, int32_t scheme)
{
    if (auto apply = GetStyleExtensions().applyColorScheme)
        apply(*this, styleName, scheme, description);
}

std::unique_ptr<YEventTarget> YBaseStyle::Configure(YControl* parent, ConfigureCompletion onClosed)
{
    // Without the hook the result is null and onClosed is not called, so the caller must not wait
    // for a completion.
    auto configure = GetStyleExtensions().configureBase;
    return configure ? configure(*this, parent, std::move(onClosed)) : nullptr;
}

YXMLItem& YBaseStyle::GetDescriptionItem()
{
    // The package itself serves as the root item of the description, so changes through this
    // reference are changes to the package.
    return GetResources();
}
