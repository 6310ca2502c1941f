#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YStringList.h"
#include "gui/control/YChild.h"
#include "gui/control/YStyle.h"
#include "gui/styleconfig/YBaseStyleConfiguration.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSelector.h"

class YCaptionButton;
class YTexturedStyle;

// The textured style's configuration window: the style among the packages
// of the style folder ("Styles", a grid of up to 4 columns), its size per
// axis ("resizex", "resizey", kept equal while "Link" is pressed), the four
// main colours, "Invert" and "Upper-case", the colour schemes' presets bar,
// and "ok" and "cancel". GUI thread only.
class YTexturedStyleConfiguration final : public YBaseStyleConfiguration
{
public:
    explicit YTexturedStyleConfiguration(YTexturedStyle& style);
    ~YTexturedStyleConfiguration() override;

    YSelector& GetStyleSelector() const noexcept { return *styles_; }
    YSelector& GetSizeSelector(bool vertical) const noexcept { return vertical ? *resizeY_ : *resizeX_; }
    YButton& GetLinkButton() const noexcept { return *link_; }
    const YStringList& GetStyleNames() const noexcept { return styleNames_; }

    // The name of the style chosen in "Styles"; empty without names.
    YString GetSelectedStyleName() const;
    // Applies the chosen style and sizes; with the default colours the new
    // style takes its own colours (or its colour scheme).
    void ApplySettings(bool defaultColors);
    // Points the preset manager at the chosen style's store.
    void SelectStylePresets();

private:
    void BuildStyleSelector();
    YPanel& BuildSizePanel();
    YPanel& BuildColorPanel();
    YPanel& MakePanel(YChild<YPanel>& panel, const char* identifier, const YString& caption);
    YCaptionButton& AddSwitch(YControl& panel, const char* identifier, const char* caption, uint8_t& state,
                              const char* help);
    void OnStyleChanged(const YOnNotifyParams& params);
    void OnSizeChanged(const YOnNotifyParams& params);
    void OnColorChanged(const YOnNotifyParams& params);
    void OnSwitchClicked(const YOnItemParams<YCaptionButton*>& params);
    void OnCancelClicked(const YOnClickParams& params);
    void OnPresetLoaded(const YOnItemParams<YBaseStylePresetManagerBase*>& params);

    YTexturedStyle& textured_;
    YStringList styleNames_;
    int sizeX_;
    int sizeY_;
    bool linked_ = true;
    // After the size steps and the link state they are bound to, so they die
    // first; being members here, also before the preset manager of the base
    // that the colour panel's presets bar shows.
    YChild<YSelector> styles_;
    YChild<YPanel> sizePanel_;
    YChild<YButton> link_;
    YChild<YSelector> resizeX_;
    YChild<YSelector> resizeY_;
    YChild<YPanel> colorPanel_;
};

// Shows the style's configuration window over the parent without waiting
// (see YStyle::Configure): the completion gets, once the window closed,
// whether anything was applied while it was open.
std::unique_ptr<YEventTarget> ConfigureTexturedStyle(YTexturedStyle& style, YControl* parent,
                                                     YStyle::ConfigureCompletion onClosed);
std::unique_ptr<YEventTarget> ConfigureBaseStyle(YBaseStyle& style, YControl* parent,
                                                 YStyle::ConfigureCompletion onClosed);
