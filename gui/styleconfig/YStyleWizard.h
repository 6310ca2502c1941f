#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/YStringList.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YChild.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YWizardWindow.h"
#include "presets/instances/YBaseStylePresetManager.h"

class YControl;
class YEventTarget;
class YValue;

// The user-interface configuration wizard: five pages that introduce the
// plug-ins' look and let the user pick a style and one of its colour
// schemes, a size and the editor mode. Given a preview style of its own, the
// wizard shows style and size in it at once, fitted to the screen, and every
// other window keeps its look until the wizard is finished
// (ApplyToEveryWindow); without one they apply to the running style at once.
// The editor mode reaches the process-wide setting only when finished; the
// wizard writes no file. GUI thread only.
class YStyleWizard final : public YWizardWindow
{
public:
    static constexpr int32_t kMaxStyles = 8;
    static constexpr int32_t kMaxColorSchemes = 8;

    // The preview style (may be null) is not owned and outlives the wizard.
    explicit YStyleWizard(const YString& identifier, YStyle* previewStyle = nullptr);
    ~YStyleWizard() override;

    YXMLItem& GetSettings() noexcept { return settings_; }
    const YStringList& GetStyleNames() const noexcept { return styleNames_; }
    YSelector& GetStyleSelector() const noexcept { return *styleSelector_; }
    YSelector& GetColorSchemeSelector() const noexcept { return *schemeSelector_; }
    YSelector& GetSizeSelector() const noexcept { return *sizeSelector_; }
    YSelector& GetEditorModeSelector() const noexcept { return *modeSelector_; }
    const std::vector<YControl*>& GetValueControls() const noexcept { return valueControls_; }

    // Rebuilds the colour-scheme choices from the chosen style's presets.
    void FillColorSchemes();
    // Applies the settings to the wizard's style and re-centres the wizard.
    void ApplySettings();
    // The finished wizard's choices for every window: the running style
    // takes the settings and the editor mode.
    void ApplyToEveryWindow();

private:
    void BuildStylePage(YControl& page, YXMLItem& demonstration);
    void BuildSizePage(YControl& page, YXMLItem& demonstration);
    void BuildEditorModePage(YControl& page);
    void AddShow(YControl& page, YXMLItem& demonstration);
    static void SetPageClient(YControl& page, YControl& client);
    void AddValueControl(YControl& control);
    void ChooseInitialSettings();
    void FitPreviewToScreen();
    YStyle& CurrentStyle() const;

    void OnStyleChanged(const YOnNotifyParams& params);
    void OnSizeChanged(const YOnNotifyParams& params);
    void OnEditorModeChanged(const YOnNotifyParams& params);
    void OnValueChanged(const YOnNotifyParams& params);

    YStyle* previewStyle_ = nullptr;
    YXMLItem settings_{"StyleSettings"};
    YStringList styleNames_;
    YBaseStylePresetManager presets_;
    YBaseStylePresetManager* schemeSource_ = nullptr;
    int size_ = 2;
    double percents_ = 0.0;
    double volume_ = 1.0;
    double panorama_ = 0.0;
    double frequency_ = 1000.0;
    std::vector<std::unique_ptr<YValue>> values_;
    std::vector<YControl*> valueControls_; // in the mode panels
    // On the pages, after the size and the values they are bound to, so
    // they die first.
    YChild<YSelector> styleSelector_;
    YChild<YSelector> schemeSelector_;
    YChild<YSelector> sizeSelector_;
    YChild<YSelector> modeSelector_;
    std::array<YChild<YPanel>, 3> modePanels_;
};

// Shows the wizard over the owner without waiting (see
// YWindows::StyleWizardOffer); true to onFinished when it was finished.
std::unique_ptr<YEventTarget> OfferStyleWizardWindow(YControl* owner, std::function<void(bool finished)> onFinished);
