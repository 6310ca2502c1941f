/*
 * Sets up and tears down the one shared instance that holds the window system and the current
 * style, and keeps open windows fitting the screen as the style changes. Initialize registers the
 * instance, then puts a window system in place and after it a style; a negative settings source at
 * the end leads to the style wizard being offered. Later style changes follow one order: the
 * windows are prepared, the settings are loaded into the live style, the style is initialized
 * again and its windows are laid out anew. Shutdown deletes what Initialize made, and the
 * destructor puts back the global hooks the constructor replaced.
 */
#include "gui/window/YWindows.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/YPlainStyle.h"
#include "gui/styles/YStyleAttributes.h"
#include "gui/styles/YStyleSizeSteps.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"

namespace
{
// Until a platform installs its own: windows without a display, on real time.
std::unique_ptr<YWindowSystem> MakeHeadlessWindowSystem()
{
    YWindowSystemHeadless::Options options;
    // The option is on by default and would put the main loop on the virtual clock, which moves
    // only when queued waits or a pump advance it.
    options.virtualTime = false;
    return std::make_unique<YWindowSystemHeadless>(options);
}

// Every editor's style: looks from the style packages of the style folder.
std::unique_ptr<YStyle> MakeTexturedStyle()
{
    return std::make_unique<YTexturedStyle>();
}

// Whether Initialize made the instance (the module then deletes it).
bool g_ownsInstance = false;

// HasAttribute must come first: it selects the attribute that GetAttribute, which takes no name,
// then reads. An absent attribute gives nullopt and so stays distinct from one with empty text.
std::optional<YString> AttributeText(YXMLItem& item, const char* name)
{
    if (!item.HasAttribute(name))
        return std::nullopt;
    return item.GetAttribute();
}

// Puts back what AttributeText read: nullopt removes the attribute, so a setting that was absent
// becomes absent again rather than empty.
void SetOrRemoveAttribute(YXMLItem& item, const char* name, const std::optional<YString>& text)
{
    if (text)
        item.SetAttribute(name, *text);
    else
        item.RemoveAttribute(name);
}
} // namespace

std::unique_ptr<YStyle> YWindows::MakePlainStyle()
{
    return std::make_unique<YPlainStyle>();
}

// Does nothing if an instance already exists; the style and window system passed in are then
// destroyed with the arguments.
void YWindows::Initialize(YModule* module, YXMLItem* styleSettings, std::unique_ptr<YStyle> style,
                          std::unique_ptr<YWindowSystem> windowSystem, const Services& services)
{
    if (YWindowsCore::GetInstance())
        return;
    auto manager = std::make_unique<YWindows>(services);
    // Registered before the systems are built, so code that runs during their setup can already
    // find the instance.
    YWindowsCore::SetInstance(manager.get());
    try
    {
        manager->InitializeSystems(module, styleSettings, std::move(style), std::move(windowSystem));
    }
    catch (const YException&)
    {
        // Unregistered before the unwinding destroys the manager, so the global pointer does not
        // outlive the object.
        YWindowsCore::SetInstance(nullptr);
        throw;
    }
    // From here the registered pointer is the owner, and g_ownsInstance tells Shutdown to delete
    // it.
    manager.release();
    g_ownsInstance = true;
}

// Gives null both when nothing is registered and when the registered core is not a YWindows.
YWindows* YWindows::GetInstance() noexcept
{
    return dynamic_cast<YWindows*>(YWindowsCore::GetInstance());
}

void YWindows::Shutdown() noexcept
{
    // An instance registered by other code is left alone. The flag is cleared before the delete,
    // so a second call returns here.
    if (!g_ownsInstance)
        return;
    g_ownsInstance = false;
    // Deleted while still registered, so code run by the destructor can still reach the instance;
    // the pointer is cleared afterwards.
    delete GetInstance();
    YWindowsCore::SetInstance(nullptr);
}

// Empty factories fall back to the headless window system and the textured style. The
// documentation writer and style extensions are global, so the previous ones are kept for the
// destructor to restore.
YWindows::YWindows(const Services& services)
    : windowSystemFactory_(services.windowSystem ? services.windowSystem : MakeHeadlessWindowSystem),
      styleFactory_(services.style ? services.style : MakeTexturedStyle), styleWizardOffer_(services.styleWizard)
{
    SetPresetServices(services.presets);
    SetWidgetServices(services.widgets);
    if (services.documentationWriter)
        documentationWriter_ = services.documentationWriter();
    if (documentationWriter_)
        previousDocumentationWriter_ = SetDocumentationWriter(documentationWriter_.get());
    const YStyleExtensions& extensions = services.styleExtensions;
    // One set hook is enough to replace the whole group, including the hooks left empty; with none
    // set, the global extensions stay untouched.
    if (extensions.applyColorScheme || extensions.configureBase || extensions.configureTextured)
        previousStyleExtensions_ = std::exchange(GetStyleExtensions(), extensions);
    LoadGPUSettings();
    // InitializeSystems offers the wizard on a negative value, so zero means there is no reason to
    // offer it.
    styleSettingsSource_ = 0;
}

YWindows::~YWindows()
{
    // The wizard's callback holds this object, so the wizard goes first, while everything the
    // callback uses still exists.
    offeredWizard_.reset();
    if (previousStyleExtensions_)
        GetStyleExtensions() = *previousStyleExtensions_;
    // The writer is a member and dies after this body, so the global pointer must be moved off it
    // here.
    if (documentationWriter_)
        SetDocumentationWriter(previousDocumentationWriter_);
}

// The order matters: CreateStyle initializes the style with this object, so the module and the
// window system have to be in place by then.
void YWindows::InitializeSystems(YModule* module, YXMLItem* styleSettings, std::unique_ptr<YStyle> style,
                                 std::unique_ptr<YWindowSystem> windowSystem)
{
    SetModule(module);
    forcedCursor.reset();
    SetWindowSystem(std::move(windowSystem));
    CreateStyle(std::move(style), styleSettings);
    if (IsWizardOffered() && styleSettingsSource_ < 0)
        OfferStyleWizard();
}

void YWindows::OfferStyleWizard()
{
    // A data folder that is read-only or full keeps the settings from being
    // written, not the editor from opening.
    try
    {
        SaveStyleSettings(-1);
    }
    catch (const YOutOfMemory&)
    {
        // Handled ahead of YException so that running out of memory reaches the caller instead of
        // becoming a start notice.
        throw;
    }
    catch (const YException& failure)
    {
        NoteStartProblem(failure.GetMessage());
    }
    if (!styleWizardOffer_)
        return;
    try
    {
        // The count before the offer marks where new windows begin in the list; the loop below
        // searches from there on.
        const int32_t windowsBefore = GetWindows().Count();
        offeredWizard_ = styleWizardOffer_(nullptr,
                                           [this](bool finished)
                                           {
                                               // A finished wizard saves with 0 and then -1 before
                                               // the new look is announced; an unfinished one just
                                               // saves with -1.
                                               if (finished)
                                                   SaveStyleSettings(0);
                                               SaveStyleSettings(-1);
                                               if (finished)
                                                   AnnounceLookChosen();
                                           });
        // The wizard's window: the one top-level window the offer added.
        offeredWizardWindow_ = nullptr;
        for (int32_t i = windowsBefore; i < GetWindows().Count(); ++i)
            if (GetWindows()[i]->IsRoot() && !GetWindows()[i]->GetOwnerWindow())
                offeredWizardWindow_ = GetWindows()[i];
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        ShowErrorBox(failure.GetMessage());
    }
}

// Gives the wizard offered at startup, which was opened without an owner, to an editor's root
// window. Once it has an owner, later calls return early, so the first editor to get this far
// keeps it.
void YWindows::AttachOfferedStyleWizard(YControl& editor)
{
    YControl* wizard = offeredWizardWindow_;
    if (!wizard || !wizard->IsWindowVisible() || wizard->GetOwnerWindow())
        return;
    wizard->SetOwnerWindow(editor.GetRoot());
    wizard->ActivateWindow();
}

// Hands the collected text over and empties it. The flag closes the notice for good: problems
// noted after this call are dropped.
YString YWindows::TakeStartNotice()
{
    startNoticeTaken_ = true;
    return std::exchange(startNotice_, YString());
}

void YWindows::NoteStartProblem(const YString& text)
{
    // The search finds the text anywhere in the notice, so a repeated problem, or one contained in
    // a longer message, is not added twice. Different problems go on separate lines: "A" then "B"
    // gives "A", a line break, "B".
    if (startNoticeTaken_ || startNotice_.Find(text) >= 0)
        return;
    if (!startNotice_.IsEmpty())
        startNotice_.AppendChar(u'\n');
    startNotice_.Append(text);
}

void YWindows::SetWindowSystem(std::unique_ptr<YWindowSystem> windowSystem)
{
    // The current system is let go before the factory may build its successor, and Initialize runs
    // once the new one is registered.
    SetWindowSystemObject(nullptr);
    SetWindowSystemObject(windowSystem ? std::move(windowSystem) : windowSystemFactory_());
    GetWindowSystem()->Initialize(*this);
}

// A style passed in is just initialized: styleSettings is ignored and the settings source stays as
// it was. Otherwise the factory makes the style and LoadStyle fills it.
void YWindows::CreateStyle(std::unique_ptr<YStyle> style, YXMLItem* styleSettings)
{
    try
    {
        if (style)
        {
            SetStyle(std::move(style));
            GetStyle()->Initialize(*this);
            return;
        }
        SetStyle(styleFactory_());
        if (!GetStyle())
            YThrowUntranslated("No style could be made.");
        LoadStyle(styleSettings);
    }
    catch (const YException&)
    {
        // Whatever went wrong, the user sees this one message; the text of the caught exception is
        // not carried over.
        throw YException(YString(),
                         YTranslate("Could not load required resources. The software hasn't been installed "
                                    "correctly. Please reinstall the software and contact our support if it won't "
                                    "help."),
                         YExceptionCode::General);
    }
}

// A window's own style takes precedence over the shared one, so changing the shared style does not
// touch windows that have their own.
bool YWindows::UsesStyle(YControl& window, YStyle* style) const noexcept
{
    YStyle* own = window.GetOwnStyle();
    return (own ? own : GetStyle()) == style;
}

// Scales the shared style by a round trip through its settings, leaving the other settings as they
// are. False means that nothing changed: there is no style, or both axes are already at the step.
bool YWindows::ScaleStyleToNearestSizeStep(double factor)
{
    YStyle* style = GetStyle();
    if (!style)
        return false;
    YXMLItem settings("StyleConfiguration");
    style->SaveSettings(settings);
    const double scale = StyleSizeStepScale(NearestStyleSizeStep(factor));
    // The settings keep 12 decimals.
    auto atScale = [&](const char* name)
    { return std::abs(YStyleAttributes::ReadNumber(settings, name, 1.0) - scale) < 1e-9; };
    if (atScale("ResizeX") && atScale("ResizeY"))
        return false;
    // The windows must be prepared while the old settings still apply, before LoadSettings changes
    // the style under them.
    PrepareChangeStyleOfWindows(style);
    SetAttributeDouble(settings, "ResizeX", scale);
    SetAttributeDouble(settings, "ResizeY", scale);
    style->LoadSettings(settings);
    style->Initialize(*this);
    RelayoutWindowsOfStyle(style);
    return true;
}

// Looks for the largest size step at or below the present scale at which the window fits. Each try
// changes the live style, so the step that fits is already in effect on return; nothing is saved.
bool YWindows::FitScaledWindowToTheScreen(YControl& window, YSize extra, const EditorModeHandler& handler)
{
    return YGuarded("YWindows::FitScaledWindowToTheScreen", false,
                    [&]() -> bool
                    {
                        YStyle& style = window.GetStyle();
                        PrepareChangeStyleOfWindows(&style);
                        window.PerformLayout();
                        if (Fits(window, extra))
                            return true;
                        YXMLItem settings("StyleConfiguration");
                        style.SaveSettings(settings);
                        // The smaller axis sets the starting point; every try then gives both axes
                        // the same scale.
                        const double scale = std::min(YStyleAttributes::ReadNumber(settings, "ResizeX", 1.0),
                                                      YStyleAttributes::ReadNumber(settings, "ResizeY", 1.0));
                        auto tryScale = [&](double step)
                        {
                            SetAttributeDouble(settings, "ResizeX", step);
                            SetAttributeDouble(settings, "ResizeY", step);
                            TrySettings(window, settings);
                            return Fits(window, extra);
                        };
                        // Starts one step below the present one, which was measured above: from
                        // step 3 it tries 2, 1 and 0, and from step 0 it tries nothing.
                        for (int32_t step = StyleSizeStepOfScale(scale) - 1; step >= 0; --step)
                            if (tryScale(StyleSizeStepScale(step)))
                                return true;
                        // No step was small enough, so the starting scale is put back; the wider
                        // search below then begins from the user's size and not from the smallest.
                        tryScale(scale);
                        return EnsureWindowFitsTheScreen(window, false, extra, handler);
                    });
}

// Null stands for the shared style. The count is read again on every pass because a layout may
// change the window list.
void YWindows::RelayoutWindowsOfStyle(YStyle* style)
{
    if (!style)
        style = GetStyle();
    YArray<YControl*>& windows = GetWindows();
    for (int32_t i = 0; i < windows.Count(); ++i)
        if (UsesStyle(*windows[i], style))
            windows[i]->Relayout();
}

// Call this before changing a style's settings; RelayoutWindowsOfStyle is its counterpart
// afterwards. Without a window system there is nothing to prepare.
void YWindows::PrepareChangeStyleOfWindows(YStyle* style)
{
    if (!style)
        style = GetStyle();
    YWindowSystem* system = GetWindowSystem();
    if (!style || !system)
        return;
    YArray<YControl*>& windows = GetWindows();
    for (int32_t i = 0; i < windows.Count(); ++i)
        if (UsesStyle(*windows[i], style))
            system->PrepareChangeStyle(*windows[i]);
}

void YWindows::OnTimer()
{
    YGuardedVoid("YWindows::OnTimer",
                 [this]
                 {
                     // Runs before the flush so that regions the invalidators mark dirty go out in
                     // the same tick.
                     ProcessInvalidators();
                     YArray<YControl*>& windows = GetWindows();
                     for (int32_t i = 0; i < windows.Count(); ++i)
                         windows[i]->FlushDirtyRegion();
                 });
}

void YWindows::UpdateCursorUnderMouse()
{
    // A window system may report no control, as the headless one does; the cursor is then left
    // alone.
    if (YWindowSystem* system = GetWindowSystem())
        if (YControl* control = system->GetControlUnderMouse())
            control->UpdateMouseCursor();
}

// Opens the wizard on request and gives it to the caller, or null if there is none or opening
// failed. Unlike the startup offer, closing it unfinished saves nothing. Its callback uses this
// object, which must therefore outlive it.
std::unique_ptr<YEventTarget> YWindows::ShowStyleWizard(YControl* owner, int32_t saveMode,
                                                        std::function<void()> onFinished)
{
    if (!styleWizardOffer_)
        return nullptr;
    try
    {
        return styleWizardOffer_(owner,
                                 [this, saveMode, onFinished = std::move(onFinished)](bool finished)
                                 {
                                     if (!finished)
                                         return;
                                     // The answer can come long after the outer try has been left,
                                     // so it needs its own handling. A failed save skips both
                                     // onFinished and the announcement.
                                     try
                                     {
                                         SaveStyleSettings(saveMode);
                                         if (onFinished)
                                             onFinished();
                                         AnnounceLookChosen();
                                     }
                                     catch (const YOutOfMemory&)
                                     {
                                         throw;
                                     }
                                     catch (const YException& failure)
                                     {
                                         ShowErrorBox(failure.GetMessage());
                                     }
                                 });
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        ShowErrorBox(failure.GetMessage());
        return nullptr;
    }
}

void YWindows::AnnounceLookChosen()
{
    // Posted: an editor that fits itself may rebuild the controls that
    // keep the wizard, whose answer is running now.
    lookChosenEvent.Post(GetGlobalEventProcessor(), YOnNotifyParams{});
}

// Builds a separate style with the current settings, which the caller owns and which is not
// installed here. Any failure along the way gives null without a message.
std::unique_ptr<YStyle> YWindows::MakeStyleLikeCurrent()
{
    YStyle* current = GetStyle();
    if (!current)
        return nullptr;
    try
    {
        std::unique_ptr<YStyle> style = styleFactory_();
        if (!style)
            return nullptr;
        YXMLItem settings("StyleConfiguration");
        current->SaveSettings(settings);
        style->LoadSettings(settings);
        style->Initialize(*this);
        return style;
    }
    catch (const YException&)
    {
        return nullptr;
    }
}

bool YWindows::Fits(YControl& window, YSize extra) const
{
    // Without a window system a screen of 1920 by 1080 is assumed.
    const YRect area = GetWindowSystem() ? GetWindowSystem()->GetScreenWorkArea(nullptr) : YRect{0, 0, 1919, 1079};
    const YSize minimal = window.GetMinimalSize();
    // The area's edges are inclusive, hence the 1: from 0 to 1919 is 1920 wide, so a minimal width
    // of 1900 with 20 extra fits and 1901 does not. The 64-bit sums cannot overflow.
    return int64_t(minimal.width) + extra.width <= int64_t(area.right) - area.left + 1 &&
           int64_t(minimal.height) + extra.height <= int64_t(area.bottom) - area.top + 1;
}

// Applies the settings to the live style and to all windows that use it. Nothing is undone here; a
// caller that rejects the result has to load other settings.
void YWindows::TrySettings(YControl& window, YXMLItem& settings)
{
    YStyle& style = window.GetStyle();
    style.LoadSettings(settings);
    style.Initialize(*this);
    RelayoutWindowsOfStyle(&style);
    // Laid out last, whether or not the loop reached it, so that Fits measures it under the new
    // settings.
    window.Relayout();
}

// Gives up as little as possible: the window as it is, then buttons mode, smaller scales, and last
// the minimalistic style. The first stage that fits ends the search. If none does, the result is
// false, the last settings tried stay applied and nothing is saved.
bool YWindows::EnsureWindowFitsTheScreen(YControl& window, bool save, YSize extra, const EditorModeHandler& handler)
{
    return YGuarded("YWindows::EnsureWindowFitsTheScreen", false,
                    [&]() -> bool
                    {
                        // Used after something was changed; a window that fits at once returns
                        // without saving.
                        auto fitted = [&]
                        {
                            if (save)
                                SaveStyleSettings(-1);
                            return true;
                        };
                        YStyle& style = window.GetStyle();
                        PrepareChangeStyleOfWindows(&style);
                        window.PerformLayout();
                        if (Fits(window, extra))
                            return true;
                        // Needs a handler to adapt the window to the new mode. If the window is
                        // still too large, the mode stays on for the stages below.
                        if (handler && GetEditorMode() != EditorMode::Buttons)
                        {
                            SetEditorMode(EditorMode::Buttons);
                            handler(window);
                            window.Relayout();
                            if (Fits(window, extra))
                                return fitted();
                        }
                        YXMLItem settings("StyleConfiguration");
                        style.SaveSettings(settings);
                        auto factor = [&settings](const char* name)
                        { return settings.HasAttribute(name) ? YString::ToDouble(settings.GetAttribute()) : 1.0; };
                        const double r = std::min(factor("ResizeX"), factor("ResizeY")) + 1e-20;
                        auto trySettings = [&]
                        {
                            TrySettings(window, settings);
                            return Fits(window, extra);
                        };
                        auto tryScale = [&](const YString& scale)
                        {
                            settings.SetAttribute("ResizeX", scale);
                            settings.SetAttribute("ResizeY", scale);
                            return trySettings();
                        };
                        // The size steps below the scale, largest first, down
                        // to the smallest: a small screen keeps the look the
                        // user chose where it can.
                        auto trySmallerSteps = [&](double below)
                        {
                            for (int32_t step = kStyleSizeStepCount - 1; step >= 0; --step)
                            {
                                const double scale = StyleSizeStepScale(step);
                                // Steps above 1.0 are left out, and the tolerance skips the scale
                                // that was just tried: below 1.0 the search starts at the next
                                // smaller step, not at 1.0 again.
                                if (scale <= 1.0 && scale < below - 1e-9 && tryScale(SettingsDoubleText(scale)))
                                    return true;
                            }
                            return false;
                        };
                        // Large scales come down in stages: 2.0 tries 1.8, 1.4 and then no scale,
                        // 1.6 starts at 1.4, and 1.2 goes straight to the smaller steps.
                        if (r >= 1.9 && tryScale("1.8"))
                            return fitted();
                        double kept = r;
                        if (r >= 1.5)
                        {
                            if (tryScale("1.4"))
                                return fitted();
                            settings.RemoveAttribute("ResizeX");
                            settings.RemoveAttribute("ResizeY");
                            // Without the attributes the scale counts as 1.0, so the smaller steps
                            // have to begin below that.
                            kept = 1.0;
                            if (trySettings())
                                return fitted();
                        }
                        // The scale the minimalistic style is tried at first.
                        const std::optional<YString> keptX = AttributeText(settings, "ResizeX");
                        const std::optional<YString> keptY = AttributeText(settings, "ResizeY");
                        if (trySmallerSteps(kept))
                            return fitted();
                        // The steps just tried overwrote both axes, so the kept values go back in,
                        // including their absence.
                        SetOrRemoveAttribute(settings, "ResizeX", keptX);
                        SetOrRemoveAttribute(settings, "ResizeY", keptY);
                        settings.SetAttribute("Style", "Minimalistic");
                        settings.SetAttribute("SetDefaultColors", "1");
                        // The other style may need less room, so it gets the kept scale first and
                        // then the same smaller steps.
                        if (trySettings() || trySmallerSteps(kept))
                            return fitted();
                        return false;
                    });
}
