#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/control/YControlLink.h"
#include "gui/widgets/YPanel.h"
#include "plugin/adapter/YParameterPanel.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YCheckBox;
class YLayoutGrid;
class YControlValue;
class YParameterAccess;
class YParameterAttachment;
struct YPluginParameterInfo;

// The effect's own panel: a control for each of the effect's parameter
// records, bound to the plug-in parameter that the adapter made for it.
// Records before the first group header share a leading column; each group
// header opens a captioned box whose check box is the group's enable. A
// number becomes a knob, a switch a check box. How the records' panel
// layout values place them:
// - a group header's layout A: the panel column its box joins (1-based; 0 or
//   a column not yet open starts a new column) and the number of control
//   columns in the box (at least 1);
// - a value's layout B: the number of columns its control spans.
// A change the host, the automation or a ramp makes shows when the adapter's
// update path reports the parameter (RefreshParameterControl, found by
// record index); no control polls. The adapter knows the panel only while
// the panel exists. After the user changed a parameter here,
// OnParameterChanged hears of it.
// GUI thread only.
class YPluginParameters : public YPanel
{
public:
    YPluginParameters(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& adapter);
    ~YPluginParameters() override;

    // The control of the effect's record; null when the panel shows none.
    YControl* FindControl(int32_t recordIndex) const noexcept;
    // Shows the parameter's current position at once.
    void RefreshParameterControl(int32_t recordIndex);
    void RefreshAll();

    // Another panel over the same parameters, which shows the user's changes
    // made here at once (null: none).
    void SetLinkedPanel(YPluginParameters* panel) noexcept { linked_ = panel; }

    // The user set the record's parameter through this panel: the linked
    // panel shows it.
    virtual void OnParameterChanged(int32_t recordIndex);

private:
    // What the adapter sees of the panel.
    class AdapterLink final : public YParameterPanel
    {
    public:
        explicit AdapterLink(YPluginParameters& panel) noexcept : panel_(panel) {}
        void RefreshParameterControl(int32_t parameterIndex) override
        {
            panel_.RefreshParameterControl(parameterIndex);
        }
        void Update() override { panel_.RefreshAll(); }

    private:
        YPluginParameters& panel_;
    };

    // The parameter access of a record's control, which reports the user's
    // changes to the panel.
    class ReportingAccess;

    // A check box kept on a switch parameter (the knobs have their
    // attachment): a click is one whole gesture for the host.
    class SwitchBinding final
    {
    public:
        SwitchBinding(YCheckBox& box, std::unique_ptr<YParameterAccess> access);
        ~SwitchBinding();
        YCheckBox& GetBox() const noexcept { return box_; }
        void Write();
        void Refresh();

    private:
        YCheckBox& box_;
        std::unique_ptr<YParameterAccess> access_;
    };

    // A record's control and what keeps it on its parameter; all null for a
    // record the panel shows nothing of.
    struct Entry
    {
        YControl* control = nullptr;
        std::unique_ptr<YParameterAttachment> knob;
        std::unique_ptr<SwitchBinding> box;
    };

    void Build();
    // Shows the entry's parameter as it is now.
    static void Refresh(Entry& entry);
    YControl& ColumnFor(int32_t requested);
    void AddRecord(YControl& box, YLayoutGrid& grid, const YPluginParameterInfo& record, int32_t index);
    YCheckBox& AddSwitch(YControl& parent, const YPluginParameterInfo& record, int32_t index, const YString& caption);
    std::unique_ptr<YParameterAccess> AccessFor(int32_t recordIndex);
    // Keeps the control on the record's parameter through a binding in the
    // entry's slot; a record without a parameter shows disabled.
    template <class Binding, class Control>
    void Bind(int32_t index, Control& control, std::unique_ptr<Binding> Entry::*slot);
    void OnSwitchChanged(int32_t recordIndex);

    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    AdapterLink link_{*this};
    std::vector<YControl*> columns_;
    // By record index.
    std::vector<Entry> entries_;
    YControlLinkTo<YPluginParameters> linked_;
};
