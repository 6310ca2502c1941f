#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/core/YStringList.h"
#include "framework/dsp/YEqualizerBase.h"
#include "framework/values/YValue.h"
#include "gui/control/YChild.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YWindow.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YPanel.h"

class YButton;
class YCaptionButton;
class YCheckGrid;
class YEqualizerEditor;
class YSwitcher;

// Every setting of one equaliser band in a window of its own: a column of
// filter-type buttons, a "General" panel (frequency, Q, gain, order, with
// gain inversion in its caption) and a "Harmonics" panel, and copy and
// paste of the band in the caption bar (clipboard kind "EqBand"). Edits
// write the band and redesign the filters at once through the equaliser's
// lock-free publish; OK only closes. The equaliser outlives the window; the
// editor it refreshes is linked and may go first. GUI thread only.
class YBandSettingsWindow final : public YWindow
{
public:
    static constexpr int32_t kTypeCount = YEqualizerBase::kMaxBandType + 1;

    YBandSettingsWindow(YEqualizerBase& equalizer, int32_t band, YEqualizerEditor* editor);
    ~YBandSettingsWindow() override;

    int32_t GetBandIndex() const noexcept { return index_; }
    YButton& GetTypeButton(int32_t type) const noexcept { return *typeButtons_[size_t(type)]; }
    YControl& GetGainControl() const noexcept { return *gain_; }
    YControl& GetQControl() const noexcept { return *q_; }
    YSwitcher& GetOrderSwitcher() const noexcept { return *order_; }
    // One cell per harmonic; a click switches that harmonic on or off.
    YCheckGrid& GetHarmonicsGrid() const noexcept { return *harmonicsGrid_; }
    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }

    // The buttons and the enabled state of order, gain and Q from the band.
    void RefreshTypeButtons();
    // A type button's rich text: image 0 (the type's picture) beside the
    // type's name in bold, its slope at the order (0-based) in an italic line.
    static YString TypeButtonMarkup(int32_t type, int32_t order);
    // The value controls show the band's values again.
    void RefreshValues();
    void SelectType(int32_t type);
    void InvertGain();
    // Copies the band to the clipboard; pastes one (another kind changes nothing).
    void CopyBand();
    void PasteBand();
    // A band file (".yeqb", or plain XML) into the band; a failure shows
    // "Error loading file "{0}"." and changes nothing. True when loaded.
    bool LoadBandFile(const YString& path);
    // The band into a band file; a failure shows "Error saving file "{0}".".
    bool SaveBandFile(const YString& path);

private:
    YControl& AddValue(YControl& panel, const char* label, const char* identifier, std::unique_ptr<YValue> value);
    void BuildTypeColumn();
    void BuildGeneralPanel();
    void BuildHarmonicsPanel();
    void ApplyEdit();
    void ShowPastedBand();
    // The grid's cells show the band's harmonic switches.
    void ShowHarmonicFlags();
    void OnTypeClicked(const YOnClickParams& params);
    void OnTypeDoubleClicked(const YOnClickParams& params);
    void OnValueChanged(const YOnNotifyParams& params);
    void OnCaptionButton(const YOnItemParams<YCaptionButton*>& params);

    YEqualizerBase& equalizer_;
    YEqualizerBase::BandPoint& band_;
    int32_t index_;
    YControlLinkTo<YEqualizerEditor> editor_;
    YOkCancelButtonBar buttons_;
    std::array<YButton*, kTypeCount> typeButtons_{};
    std::vector<YControl*> values_;
    YStringList orderNames_;
    std::vector<std::unique_ptr<YValue>> ownedValues_;
    YSwitcher* order_ = nullptr;
    YControl* gain_ = nullptr;
    YControl* q_ = nullptr;
    YCheckGrid* harmonicsGrid_ = nullptr;
    uint8_t linear_ = 0;
    // The grid's cells; the band keeps its switches as bools.
    std::array<uint8_t, YEqualizerBase::kHarmonicFlagCount> harmonicCells_{};
    // After the values, names and cells they show, so they die first.
    YChild<YContainer> typeColumn_;
    YChild<YPanel> generalPanel_;
    YChild<YPanel> harmonicsPanel_;
};
