#pragma once

#include "gui/control/YControlLink.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "framework/core/YEvent.h"
#include "framework/core/YEventTarget.h"
#include "gui/control/YWindowsCore.h"
#include "gui/styles/YBaseStyle.h"

class YControl;
class YDocumentationWriter;
class YModule;
class YXMLItem;

// What the window manager makes when it is given no window system or style,
// the style wizard it offers (none: no wizard), what the styles and the
// documentation generator use while the manager lives: the style
// extensions and the documentation writer, the preset services its
// editors read and the widget services its controls read. Null factories
// make the headless window system on real time and the textured style;
// extensions none of which is set and a null writer leave those in use
// before.
struct YWindowServices
{
    using WindowSystemFactory = std::unique_ptr<YWindowSystem> (*)();
    using StyleFactory = std::unique_ptr<YStyle> (*)();
    // Shows the style wizard over the owner (null: none) without a modal
    // loop: a plug-in's editor opens inside a host's call. onFinished runs
    // once, from the event loop, with true when it was finished with "ok".
    // The handle keeps the wizard; deleting it closes the wizard unanswered.
    using StyleWizardOffer = std::unique_ptr<YEventTarget> (*)(YControl* owner,
                                                               std::function<void(bool finished)> onFinished);
    using DocumentationWriterFactory = std::unique_ptr<YDocumentationWriter> (*)();

    WindowSystemFactory windowSystem = nullptr;
    StyleFactory style = nullptr;
    StyleWizardOffer styleWizard = nullptr;
    DocumentationWriterFactory documentationWriter = nullptr;
    YStyleExtensions styleExtensions;
    YPresetServices presets;
    YWidgetServices widgets;
};

// The library's window manager: it owns the window system and the current
// style, keeps the top-level windows and the deferred invalidators (its
// core, YWindowsCore), reads and writes "GPU.xml" and "StyleSettings.cfg",
// fits an editor window to the screen by shrinking the style, and on every
// GUI tick pushes deferred invalidations and dirty regions to the window
// system. Created by the first editor (Initialize), deleted by the window
// module. GUI (host main) thread only, except the invalidator list.
class YWindows final : public YWindowsCore
{
public:
    // The editor kinds a style is shown with ("EditorMode").
    enum class EditorMode : int32_t
    {
        Sliders = 0,
        Knobs = 1,
        Buttons = 2,
    };
    // Rebuilds an editor in another editor mode.
    using EditorModeHandler = std::function<void(YControl& window)>;
    using WindowSystemFactory = YWindowServices::WindowSystemFactory;
    using StyleFactory = YWindowServices::StyleFactory;
    using StyleWizardOffer = YWindowServices::StyleWizardOffer;
    using Services = YWindowServices;
    // Shows a help page (STML) for a control; mode 0 from the help key, 1
    // from the help button.
    using HelpDisplay = std::function<void(int32_t mode, YControl& subject, const YString& page)>;

    // Creates the instance once with the services; later calls change
    // nothing. A style or a window system given here is taken over; without
    // them the services' factories make them. Throws "Could not load
    // required resources. ..." when the style cannot be made; no instance
    // remains then.
    static void Initialize(YModule* module, YXMLItem* styleSettings, std::unique_ptr<YStyle> style,
                           std::unique_ptr<YWindowSystem> windowSystem, const Services& services = {});
    // The library's window manager, or null.
    static YWindows* GetInstance() noexcept;
    // Deletes the instance (the window module's destructor).
    static void Shutdown() noexcept;

    // The plain style of last resort, for a window manager that must not
    // read style packages.
    static std::unique_ptr<YStyle> MakePlainStyle();
    // The application's help display (none by default: help shows
    // nothing); returns the one it replaces.
    static HelpDisplay SetHelpDisplay(HelpDisplay display);

    // Process-wide settings of the editor and the style files.
    static EditorMode GetEditorMode() noexcept;
    static void SetEditorMode(EditorMode mode) noexcept;
    static bool IsPerProductStyleSettings() noexcept;
    static void SetPerProductStyleSettings(bool on) noexcept;
    static bool IsWizardOffered() noexcept;
    static void SetWizardOffered(bool on) noexcept;

    explicit YWindows(const Services& services = {});
    ~YWindows() override;

    void InitializeSystems(YModule* module, YXMLItem* styleSettings, std::unique_ptr<YStyle> style,
                           std::unique_ptr<YWindowSystem> windowSystem);
    // Replaces the window system (null: the factory's) and initialises it.
    void SetWindowSystem(std::unique_ptr<YWindowSystem> windowSystem);
    void CreateStyle(std::unique_ptr<YStyle> style, YXMLItem* styleSettings);
    // Gives the current style its settings (the settings files, or the item)
    // and initialises it.
    void LoadStyle(YXMLItem* styleSettings);
    // Reads the per-product or the shared file into the item; true when the
    // per-product file was wanted but the shared one was read.
    bool LoadStyleSettingsFile(YXMLItem& item);
    // -1 none could be read, 0 the shared file, 1 the per-product file.
    int32_t GetStyleSettingsSource() const noexcept { return styleSettingsSource_; }
    void SetStyleSettingsSource(int32_t source) noexcept { styleSettingsSource_ = source; }
    YString GetStyleSettingsPath(bool perProduct) const;
    void StoreStyleConfiguration(YXMLItem& item);
    // Mode -1: as the per-product setting says; 0 the shared file; 1 the per-product one.
    void SaveStyleSettings(int32_t mode);
    // The look shown (style, colours, editor mode) at the size step the
    // settings file names: a host's scale is the screen's, not the user's.
    void SaveStyleLookAtTheFilesScale();
    // Shows the style wizard over the owner without a loop of its own; once
    // it was finished with "ok" the settings are saved (saveMode as
    // SaveStyleSettings) and onFinished runs. The handle keeps the wizard;
    // deleting it closes the wizard unanswered. Null when there is no wizard
    // or it could not be shown (the failure shown in the error box).
    std::unique_ptr<YEventTarget> ShowStyleWizard(YControl* owner, int32_t saveMode,
                                                  std::function<void()> onFinished = {});
    // The first-run offer: the wizard is shown without waiting and the
    // settings are saved at once (so it is offered only once); a finished
    // wizard saves them again, to the shared file first. The offered wizard
    // is kept (also once answered) until the window manager goes; null when
    // none could be shown.
    void OfferStyleWizard();
    // Runs once the look the user chose in the style wizard was applied to
    // every window and saved: editors fit themselves to the screen again.
    YEvent<YOnNotifyParams> lookChosenEvent;
    // A new style of the factory's kind with the current style's settings,
    // for a window that shows looks without changing the others; null when
    // none can be made.
    std::unique_ptr<YStyle> MakeStyleLikeCurrent();
    YEventTarget* GetOfferedStyleWizard() const noexcept { return offeredWizard_.get(); }
    // The offered wizard, while still open, becomes a window of the editor:
    // over it, and closed with it.
    void AttachOfferedStyleWizard(YControl& editor);
    // What kept the start from its usual course (no usable style package,
    // so the built-in style; style settings that could not be written), for
    // the editor to say once: the text the first time, then empty.
    YString TakeStartNotice();
    void ResetStyleSettings(YXMLItem* styleSettings);

    // "GPU.xml": read by the constructor (unless acceleration is off),
    // written with the acceleration level and the keyboard switch, keeping
    // every other attribute of the file.
    void LoadGPUSettings();
    void SaveGPUSettings();
    YString GetGPUSettingsPath() const;

    // Shrinks the editor and the window's style (its own, else the current
    // one) until the window fits the work area (the extra size added):
    // value buttons, then the style's smaller size steps, then the
    // minimalistic style at them; false when even the smallest look does not.
    bool EnsureWindowFitsTheScreen(YControl& window, bool save, YSize extra, const EditorModeHandler& handler);
    // True once per window manager: for the first editor, which is checked
    // against the screen.
    bool TakeFirstEditorCheck() noexcept { return std::exchange(firstEditorCount_, 1) < 1; }
    // Scales the current style to its size step nearest the factor (a
    // host's screen scale) and lays its windows out again; false when the
    // style is at that step already or there is no style. Nothing is saved:
    // the factor belongs to the screen, not to the user's settings.
    bool ScaleStyleToNearestSizeStep(double factor);
    // Brings a window scaled for a host's screen onto the work area (the
    // extra size added): the largest size step from the current one down
    // that it fits at, the look kept; where none does, the smaller looks of
    // EnsureWindowFitsTheScreen from the current step. Nothing is saved.
    bool FitScaledWindowToTheScreen(YControl& window, YSize extra, const EditorModeHandler& handler);
    // Lays out every window that uses the style (null: the current one).
    void RelayoutWindowsOfStyle(YStyle* style);
    void PrepareChangeStyleOfWindows(YStyle* style);
    // The deferred painting step of every GUI tick.
    void OnTimer();
    void UpdateCursorUnderMouse();

    // Builds the help page of the subject from the help it collects and
    // hands it to the help display.
    void ShowControlHelp(int32_t mode, YControl& subject) override;
    // The page: the subject's caption (else its identifier) as escaped
    // STML in the heading, then its help text (STML), then the help of the
    // shown controls below it, each after its name.
    static YString BuildHelpPage(YControl& subject);

private:
    bool UsesStyle(YControl& window, YStyle* style) const noexcept;
    bool Fits(YControl& window, YSize extra) const;
    void AnnounceLookChosen();
    void TrySettings(YControl& window, YXMLItem& settings);
    // Adds a line to the start notice unless the notice was taken already.
    void NoteStartProblem(const YString& text);

    WindowSystemFactory windowSystemFactory_;
    StyleFactory styleFactory_;
    StyleWizardOffer styleWizardOffer_;
    std::unique_ptr<YDocumentationWriter> documentationWriter_;
    YDocumentationWriter* previousDocumentationWriter_ = nullptr; // null: the library's
    std::optional<YStyleExtensions> previousStyleExtensions_;     // while its own are in use
    int32_t styleSettingsSource_ = 0;
    int32_t firstEditorCount_ = 0;
    YString startNotice_;
    bool startNoticeTaken_ = false;
    std::unique_ptr<YEventTarget> offeredWizard_; // goes before the style and the window system
    YControlLink offeredWizardWindow_;
};
