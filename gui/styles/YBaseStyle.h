#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/core/YGuiEnumNames.h"
#include "gui/control/YCursor.h"
#include "gui/control/YStyle.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YFont.h"
#include "gui/styles/YStyleBlocks.h"

class YResourceEntry;
class YBaseStyle;
class YTexturedStyle;

// What the styles reach in libraries built after them: the colour schemes
// kept as style presets and the style configuration windows. The library
// that implements them installs them once; unset, a style applies no
// colour scheme and shows no configuration window. GUI thread.
struct YStyleExtensions
{
    // Merges colour scheme number scheme of the named style's presets into
    // the description; throws when there is no such scheme.
    void (*applyColorScheme)(YBaseStyle& style, const YString& styleName, int32_t scheme,
                             YXMLItem& description) = nullptr;
    // Shows a style's configuration window without waiting (see
    // YStyle::Configure).
    std::unique_ptr<YEventTarget> (*configureBase)(YBaseStyle& style, YControl* parent,
                                                   YStyle::ConfigureCompletion onClosed) = nullptr;
    std::unique_ptr<YEventTarget> (*configureTextured)(YTexturedStyle& style, YControl* parent,
                                                       YStyle::ConfigureCompletion onClosed) = nullptr;
};
YStyleExtensions& GetStyleExtensions() noexcept;

// The data-holding style: the standard fonts, icons, bitmaps, cursors,
// colours and metrics, the size tables per control type and the style
// settings, all read from a style description (the XML index of the style's
// resource package). It implements the whole geometry from two operations
// of a derived style (caption height and border size) and paints nothing.
// Every operation that reads the description needs the package and throws
// "Style resources have not been loaded." without one. GUI thread only.
class YBaseStyle : public YStyle
{
public:
    static constexpr int kControlTypes = int(std::size(kControlTypeNames));
    static constexpr int kCursors = int(std::size(kStdCursorNames));
    static constexpr int kFonts = int(std::size(kStdFontNames));
    static constexpr int kIcons = int(std::size(kStdIconNames));
    static constexpr int kBitmaps = int(std::size(kStdBitmapNames));
    static constexpr int kColors = int(std::size(kStdColorNames));
    static constexpr int kMetrics = int(std::size(kStdSizeNames));
    // The scales of the size steps, 80 % to 250 %. A scale from a settings
    // file or a package beyond them takes the nearest, and one that is no
    // number takes 1, so that no file can size an editor the screen cannot
    // show.
    static constexpr double kMinimalScale = 0.8;
    static constexpr double kMaximalScale = 2.5;
    static double ClampScale(double scale) noexcept;
    // The cursors' attachment tag ("Scri" in memory order); its number is
    // the cursor's YStdCursor value.
    static constexpr uint32_t kCursorTag = 0x69726353;

    // The state alphas, in the order of the draw state bits.
    enum StateAlpha
    {
        DisabledAlpha = 0,
        FocusedAlpha = 1,
        HighlightedAlpha = 2,
        ClickedAlpha = 3,
    };

    YBaseStyle();
    // Deletes the package, then the bitmaps, icons, fonts and cursors.
    ~YBaseStyle() override;

    // Reads a new package; a failure keeps the previous one and passes on.
    void LoadResources(YStream& stream) override;
    void SetResources(std::unique_ptr<YResourcePackage> package) override;
    void SaveResources(YStream& stream) override;
    // The resource path when set; else the first existing "YTexturedStyles"
    // of the global and the user data folders; else the module's folder
    // (the owner's module, before Initialize the running window manager's).
    YString GetResourcePath() override;
    // Appends the names of the ".ystyle" files of the resource path and
    // sorts the whole list.
    void ListStyles(YStringList& list) override;
    // Copies the settings into the description (the tables follow at the
    // next Initialize); SaveSettings writes the current ones.
    void LoadSettings(YXMLItem& settings) override;
    void SaveSettings(YXMLItem& settings) override;
    // Loads the description into every table (LoadStyleDescription).
    void Initialize(YWindowsCore& windowManager) override;
    // The base configuration window (an installed extension); false without one.
    std::unique_ptr<YEventTarget> Configure(YControl* parent, ConfigureCompletion onClosed) override;

    YAlphaMask* GetStdIcon(YStdIcon icon, const YControl* control, uint8_t drawState) override;
    YBitmap* GetStdBitmap(YStdBitmap bitmap, const YControl* control, uint8_t drawState) override;
    YFont* GetStdFont(YStdFont font, const YControl* control, uint8_t drawState) override;
    YCursor* GetStdCursor(YStdCursor cursor, const YControl* control, uint8_t drawState) override;
    YColor GetStdColor(YStdColor color, YControl* control, uint8_t drawState) override;
    YColor AdaptColorBrightness(YColor color, const YControl* control, uint8_t drawState) override;
    int32_t GetMetric(YStdSize metric) override;
    uint8_t GetTextShadowAlpha(const YControl& control) override;

    void ApplyCaptionHeight(const YControl& control, YRect& rect) override;
    int32_t AddBorder(const YControl& control, bool vertical, int32_t size) override;
    int32_t RemoveBorder(const YControl& control, bool vertical, int32_t size) override;
    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override;
    bool IsPointInCaption(const YControl& control, YPoint point) override;
    YSize GetDefaultClientSize(const YControl& control) override;
    YSize GetDefaultSize(const YControl& control) override;
    YSize GetDefaultLayoutBorder(const YControl& control) override;
    YSize GetCollapsedSize(const YControl& control) override;
    void ResetWindowHeight(YControl& window) override;
    int32_t ScaleX(int32_t size) override;
    int32_t ScaleY(int32_t size) override;
    YSize ClientToControlSize(const YControl& control, YSize clientSize, YBorderKind borderKind) override;
    void PrepareControl(YControl&) override {}
    void ReleaseControl(YControl&) override {}

    // Whether a control's content shows the pressed (contrast) colours: its
    // text-inversion flag exclusive-or its colour-inversion bit.
    virtual bool IsPressedLook(const YControl& control, uint8_t drawState);
    // The caption height of a type and caption type; windows (the flag)
    // leave out the top border.
    virtual int32_t GetCaptionHeight(YControlType type, YCaptionType caption, bool window) = 0;
    // The border of a control type (see YBorderKind).
    virtual YSize GetBorderSize(YControlType type, YBorderKind kind) = 0;

    // The package; throws "Style resources have not been loaded." without one.
    YResourcePackage& GetResources();
    bool HasResources() const noexcept { return resources_ != nullptr; }
    // Takes the module's packaged "ystyle" as the resource package.
    void LoadBuiltInResources();
    // Fills every table from the description; see YBaseStyleDescription.cpp.
    void LoadStyleDescription(YWindowsCore& windowManager);
    // A bitmap or mask block of the package, charged to the pixel budget of
    // the current reading (the description loader resets it).
    void LoadPackageBitmap(const YString& id, YBitmap& bitmap);
    void LoadPackageMask(const YString& id, YAlphaMask& mask);

    YColor GetMainColor(int index) const noexcept { return mainColors_[index]; }
    YColor GetEffectiveMainColor(int index) const noexcept { return effectiveMainColors_[index]; }
    YColor GetColor(int index) const noexcept { return colors_[index]; }
    bool IsInvertColors() const noexcept { return invertColors_ != 0; }
    bool IsEnableUpperCase() const noexcept { return enableUpperCase_ != 0; }
    // The settings the configuration window and the style presets edit in
    // place: the main colours before inversion and the two switches as
    // bytes. They reach the description through the caller.
    YColor& MainColorSetting(int index) noexcept { return mainColors_[size_t(index)]; }
    uint8_t& InvertColorsSetting() noexcept { return invertColors_; }
    uint8_t& EnableUpperCaseSetting() noexcept { return enableUpperCase_; }
    // Sets main colour i both as a setting and in effect.
    void SetMainColor(int index, YColor color) noexcept
    {
        mainColors_[size_t(index)] = color;
        effectiveMainColors_[size_t(index)] = color;
    }
    // The style description; throws "Style resources have not been loaded."
    // without a package.
    YXMLItem& GetDescriptionItem();
    double GetResizeX() const noexcept { return resizeX_; }
    double GetResizeY() const noexcept { return resizeY_; }
    int32_t GetColorScheme() const noexcept { return colorScheme_; }
    float GetStateAlpha(StateAlpha which) const noexcept { return stateAlphas_[which]; }
    // The product of the state alphas that the draw state asks for.
    float GetStateAlphaFactor(uint8_t drawState) const noexcept;
    YSize GetTypeDefaultSize(YControlType type) const noexcept;
    YSize GetTypeMinimalSize(YControlType type) const noexcept;

protected:
    static bool IsTableType(YControlType type) noexcept { return int32_t(type) >= 0 && int32_t(type) < kControlTypes; }
    // The outer border of a control: the window metrics for a window root,
    // else the border of its type.
    YSize BorderOf(const YControl& control, YBorderKind kind);
    YSize& DefaultSizeEntry(YControlType type) noexcept { return defaultSizes_[size_t(type)]; }
    YSize& MinimalSizeEntry(YControlType type) noexcept { return minimalSizes_[size_t(type)]; }
    YSize& LayoutBorderEntry(YControlType type) noexcept { return layoutBorders_[size_t(type)]; }

    // Applies the colour-scheme preset of a style to the description (the
    // style presets, an installed extension); without one nothing changes.
    virtual void ApplyColorSchemePreset(YXMLItem& description, const YString& styleName, int32_t scheme);

private:
    void ReadMainColors(YXMLItem& description);
    void ReadControlSizes(YXMLItem& description);
    void ReadMetrics(YXMLItem& description);
    void ReadIcons(YXMLItem& description);
    int32_t FindIconSize(YXMLItem& description);
    void ReadStdBitmaps(YXMLItem& description);
    void ReadFonts(YXMLItem& description);
    void LoadFont(YFont& font, std::vector<uint8_t>& data, YXMLItem& element, double factor);
    bool LoadPackagedFont(YFont& font, std::vector<uint8_t>& data, YXMLItem& element);
    void ReadFontSize(YXMLItem& element, int32_t& width, int32_t& height, double factor);
    void ReadCursors(YXMLItem& description);
    void ReadColors(YXMLItem& description);
    void ReadTextShadowAlphas(YXMLItem& description);
    void LoadStdIcon(YAlphaMask& mask, const YString& blockName);
    void LoadStdBitmap(YBitmap& bitmap, const YString& blockName, bool scale);
    void LoadCursor(YCursor& cursor, YStdCursor index);

    std::array<YCursor, kCursors> cursors_;
    // The bytes of fonts loaded from the package, kept for as long as their
    // fonts (the package may be replaced before the next Initialize).
    std::array<std::vector<uint8_t>, kFonts> fontData_;
    std::array<YFont, kFonts> fonts_;
    std::array<YAlphaMask, kIcons> icons_;
    std::array<YBitmap, kBitmaps> bitmaps_;
    // 0 to 4 by YStdColor, 5 to 9 the same in their pressed variant.
    std::array<YColor, 2 * kColors> colors_;
    std::array<int32_t, kMetrics> metrics_{};
    std::array<float, 4> stateAlphas_{1.0f, 1.0f, 1.0f, 1.0f};
    std::unique_ptr<YResourcePackage> resources_;
    YStyleBlocks::PixelBudget pixelBudget_;
    uint8_t invertColors_ = 0;
    uint8_t enableUpperCase_ = 1;
    std::array<YColor, 4> effectiveMainColors_{};
    std::array<YColor, 4> mainColors_{};
    double resizeX_ = 1.0;
    double resizeY_ = 1.0;
    int32_t colorScheme_ = 0;
    std::array<YSize, kControlTypes> defaultSizes_{};
    std::array<YSize, kControlTypes> minimalSizes_{};
    std::array<YSize, kControlTypes> layoutBorders_{};
    std::array<uint8_t, kControlTypes> textShadowAlphas_{};
};
