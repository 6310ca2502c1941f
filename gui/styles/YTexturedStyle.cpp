// The textured style's settings, initialisation and geometry.
#include "gui/styles/YTexturedStyle.h"

#include <utility>

#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"

YTexturedStyle::YTexturedStyle() = default;

YTexturedStyle::~YTexturedStyle() = default;

void YTexturedStyle::GetDescription(YStyleDescription& description)
{
    description.name = "YTexturedStyle";
    description.description = "Universal textured style using XML definition";
    description.author = "Tarovine Studios";
    description.usable = true;
}

void YTexturedStyle::LoadSettings(YXMLItem& settings)
{
    // The package goes in first because the test below asks whether resources are loaded, and the
    // base settings are then read on top of that package's description.
    LoadStyle(settings);
    // Without a package (no default for this screen) Initialize falls back
    // to the module's built-in one.
    if (HasResources())
        YBaseStyle::LoadSettings(settings);
}

void YTexturedStyle::SaveSettings(YXMLItem& settings)
{
    YBaseStyle::SaveSettings(settings);
    settings.SetAttribute("Style", style_);
}

void YTexturedStyle::Initialize(YWindowsCore& windowManager)
{
    // The base goes first: LoadElements reads the description through GetResources, and
    // RaiseSizeTables compares the looks with size entries that must already hold their base
    // values.
    YBaseStyle::Initialize(windowManager);
    LoadElements();
}

std::unique_ptr<YEventTarget> YTexturedStyle::Configure(YControl* parent, ConfigureCompletion onClosed)
{
    // With no extension installed the result is null, and onClosed is dropped without being
    // called.
    auto configure = GetStyleExtensions().configureTextured;
    return configure ? configure(*this, parent, std::move(onClosed)) : nullptr;
}

const YTexturedStyle::TypeLook& YTexturedStyle::GetTypeLook(YControlType type) const noexcept
{
    // Types outside the table share this static entry, so the returned reference stays valid and
    // callers need no null test.
    static const TypeLook kNone;
    return IsTableType(type) ? types_[size_t(type)] : kNone;
}

const YTexturedStyle::WindowLook* YTexturedStyle::GetWindowLook(YControlType type) const noexcept
{
    switch (type)
    {
    case YControlType::Window:
        return &windows_[WindowElementIndex];
    case YControlType::Panel:
        return &windows_[PanelElementIndex];
    case YControlType::Control:
    case YControlType::ListBox:
    case YControlType::TreeControl:
        return &windows_[ControlElementIndex];
    case YControlType::Edit:
    case YControlType::Switcher:
        return &windows_[EditElementIndex];
    case YControlType::Menu:
        return &windows_[MenuElementIndex];
    default:
        return nullptr;
    }
}

const YTexturedStyle::CaptionLook* YTexturedStyle::GetCaptionLook(YControlType type,
                                                                  YCaptionType caption) const noexcept
{
    const WindowLook* look = GetWindowLook(type);
    return look ? look->Caption(caption) : nullptr;
}

int32_t YTexturedStyle::GetCaptionHeight(YControlType type, YCaptionType caption, bool window)
{
    const CaptionLook* look = GetCaptionLook(type, caption);
    if (!look)
        return 0;
    // With a caption height of 20 and a top border of 3, a window gets 20 and any other control
    // 23.
    return look->captionHeight + (window ? 0 : look->topBorder);
}

YSize YTexturedStyle::GetBorderSize(YControlType type, YBorderKind)
{
    const TypeLook& look = GetTypeLook(type);
    return YSize{look.borderX, look.borderY};
}

void YTexturedStyle::GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect)
{
    // The base result stands unless a dial or a value button replaces both rectangles. The content
    // offset is applied last, so it shifts the replaced rectangles too.
    YBaseStyle::GetClientRect(control, controlRect, clientRect);
    const YControlType type = control.GetControlType();
    if (type == YControlType::Rotator || type == YControlType::Knob)
        controlRect = clientRect = GetDialClientRect(control);
    else if (type == YControlType::Tracker)
    {
        // The value button shows the value text.
        const YRect button = LayoutBar(GetBarLook(false), control).valueButton;
        // An empty button rectangle means the bar has no value button, and the base rectangles are
        // kept.
        if (!button.IsEmpty())
            controlRect = clientRect = button;
    }
    const TypeLook& look = GetTypeLook(type);
    controlRect = OffsetRect(controlRect, look.contentOffsetX, look.contentOffsetY);
    clientRect = OffsetRect(clientRect, look.contentOffsetX, look.contentOffsetY);
}

YSize YTexturedStyle::GetCollapsedSize(const YControl& control)
{
    // A caption replaces the second border. With a border of 4 and a caption height of 20 the
    // collapsed height is 24; without a caption look it is 8. The width is given as 0 in both
    // cases.
    const int32_t borderY = GetBorderSize(control.GetControlType(), YBorderKind::Caption).height;
    if (const CaptionLook* caption = GetCaptionLook(control.GetControlType(), control.GetCaptionType()))
        return YSize{0, borderY + caption->captionHeight};
    return YSize{0, 2 * borderY};
}
