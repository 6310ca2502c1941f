#include "plugin/editors/YPluginParameters.h"

#include <algorithm>

#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YKnob.h"
#include "plugin/adapter/ParameterBase.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/editors/YParameterAttachment.h"
#include "plugin/editors/YPluginParameterAccess.h"
#include "plugin/presets/YParameterGroupPresetManager.h"

namespace
{
bool IsKnobType(int32_t type) noexcept
{
    return type == YPluginParameterType::Float || type == YPluginParameterType::Int ||
           type == YPluginParameterType::Enumeration;
}

// A group's captioned box. Its caption strip is fitted to its width when
// it is placed, after the layout gave it its final size.
class GroupBox final : public YPanel
{
public:
    GroupBox(YControl* parent, const YString& identifier) : YPanel(parent, identifier, true) {}
    void UpdatePosition() override
    {
        YPanel::UpdatePosition();
        GetStyle().PrepareControl(*this);
    }
};

YString NumberedName(const char* prefix, int32_t number)
{
    YString text(prefix);
    text.Append(YString::FromInteger(number));
    return text;
}
} // namespace

// --- The reporting access --------------------------------------------------------

class YPluginParameters::ReportingAccess final : public YParameterAccess
{
public:
    ReportingAccess(YPluginParameters& panel, int32_t recordIndex, std::unique_ptr<YParameterAccess> access)
        : panel_(panel), recordIndex_(recordIndex), access_(std::move(access))
    {
    }

    double Read() override { return access_->Read(); }
    void Write(double position) override
    {
        access_->Write(position);
        panel_.OnParameterChanged(recordIndex_);
    }
    void BeginChange() override { access_->BeginChange(); }
    void EndChange() override { access_->EndChange(); }
    YString Describe(double position) override { return access_->Describe(position); }
    double Parse(const YString& text) override { return access_->Parse(text); }
    int32_t GetStepCount() override { return access_->GetStepCount(); }
    double GetDefault() override { return access_->GetDefault(); }

private:
    YPluginParameters& panel_; // owns the binding that owns the access
    int32_t recordIndex_;
    std::unique_ptr<YParameterAccess> access_;
};

// --- The check box binding ------------------------------------------------------

YPluginParameters::SwitchBinding::SwitchBinding(YCheckBox& box, std::unique_ptr<YParameterAccess> access)
    : box_(box), access_(std::move(access))
{
    Refresh();
}

YPluginParameters::SwitchBinding::~SwitchBinding() = default;

void YPluginParameters::SwitchBinding::Write()
{
    access_->BeginChange();
    access_->Write(box_.GetState() != 0 ? 1.0 : 0.0);
    access_->EndChange();
}

void YPluginParameters::SwitchBinding::Refresh()
{
    const uint8_t state = access_->Read() >= 0.5 ? 1 : 0;
    if (state == box_.GetState())
        return;
    box_.SetStateQuietly(state);
    box_.Invalidate();
}

// --- The panel --------------------------------------------------------------------

YPluginParameters::YPluginParameters(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
    : YPanel(parent, "MainPluginParameters", false), adapter_(adapter)
{
    Build();
    adapter_.SetParameterPanel(&link_);
}

YPluginParameters::~YPluginParameters()
{
    adapter_.SetParameterPanel(nullptr);
    // The bindings refer to their controls, which the base deletes.
    entries_.clear();
}

std::unique_ptr<YParameterAccess> YPluginParameters::AccessFor(int32_t recordIndex)
{
    const ParameterBase* object = adapter_.GetMainIndexTable().Find(recordIndex);
    if (!object || object->GetFirstIndex() < 0)
        return nullptr;
    return std::make_unique<ReportingAccess>(
        *this, recordIndex, std::make_unique<YPluginParameterAccess>(adapter_, object->GetFirstIndex()));
}

YControl& YPluginParameters::ColumnFor(int32_t requested)
{
    if (requested >= 1 && requested <= int32_t(columns_.size()))
        return *columns_[size_t(requested - 1)];
    auto* column = &Make<YContainer>(NumberedName("Column", int32_t(columns_.size()) + 1));
    column->MakeLayout<YLayoutTop>();
    MakeLayout<YLayoutLeft>().Add(*column);
    columns_.push_back(column);
    return *column;
}

YCheckBox& YPluginParameters::AddSwitch(YControl& parent, const YPluginParameterInfo& record, int32_t index,
                                        const YString& caption)
{
    auto* box = &parent.Make<YCheckBox>(record.id, YContent::FromText(caption), YByteLink::Value(0));
    box->SetHelp(record.help);
    box->GetChangeEvent().AddHandler(this,
                                     [this, index](const YOnNotifyParams& /*params*/) { OnSwitchChanged(index); });
    Bind(index, *box, &Entry::box);
    return *box;
}

template <class Binding, class Control>
void YPluginParameters::Bind(int32_t index, Control& control, std::unique_ptr<Binding> Entry::*slot)
{
    if (index < 0 || size_t(index) >= entries_.size() || entries_[size_t(index)].control)
        return; // one control per record
    Entry& entry = entries_[size_t(index)];
    entry.control = &control;
    if (std::unique_ptr<YParameterAccess> access = AccessFor(index))
        entry.*slot = std::make_unique<Binding>(control, std::move(access));
    else
        control.SetEnabled(false); // a record without a parameter
}

void YPluginParameters::AddRecord(YControl& box, YLayoutGrid& grid, const YPluginParameterInfo& record, int32_t index)
{
    YControl* control = nullptr;
    if (record.type == YPluginParameterType::Bool)
        control = &AddSwitch(box, record, index, record.name);
    else if (IsKnobType(record.type))
    {
        auto* knob = &box.Make<YKnob>(record.id, YValueBinding());
        knob->SetLabel(YContent::FromText(record.name));
        knob->SetHelp(record.help);
        Bind(index, *knob, &Entry::knob);
        control = knob;
    }
    if (!control)
        return; // texts and markers show nothing here
    grid.Add(*control);
    const int32_t columns = std::clamp(record.GetExtras().panelLayoutB[0], 1, grid.GetColumns());
    if (columns > 1)
        grid.SetSpan(*control, columns, true);
}

void YPluginParameters::Build()
{
    YAudioEffectPlugin* effect = adapter_.GetEffect();
    if (!effect)
        return;
    const YPluginInfo& info = effect->GetInfo();
    YPluginParameterInfo* records = info.parameters;
    const int32_t count = records ? std::max(info.parameterCount, 0) : 0;
    entries_.resize(size_t(count));
    YControl* box = nullptr;
    YLayoutGrid* grid = nullptr;
    for (int32_t i = 0; i < count; ++i)
    {
        const YPluginParameterInfo& record = records[i];
        if (record.type == YPluginParameterType::GroupHeader)
        {
            YControl& column = ColumnFor(record.GetExtras().panelLayoutA[0]);
            auto* group = &column.Make<GroupBox>(NumberedName("Group", i));
            group->SetCaption(record.name, YCaptionType::Normal);
            group->SetCaptionButtonSet(0); // the help is the editor's
            group->SetHelp(record.help);
            if (YParameterGroupPresetManager* presets = FindGroupPresetManager(*effect, i))
            {
                // Its bar shows the group's current preset, which a state
                // load on the host's thread resets under the editor lock.
                YSettingsRead read(&adapter_);
                presets->AddCaptionButtons(*group);
            }
            column.GetLayout(0)->Add(*group);
            YCheckBox& enable = AddSwitch(*group, record, i, "On");
            group->MakeLayout<YLayoutTop>().Add(enable);
            box = group;
            grid = &group->MakeLayout<YLayoutGrid>(
                std::clamp(record.GetExtras().panelLayoutA[1], 1, YLayoutGrid::kMaxColumns), 0);
            continue;
        }
        if (!box)
        {
            YControl& column = ColumnFor(0);
            box = &column.Make<YContainer>("Main");
            column.GetLayout(0)->Add(*box);
            grid = &box->MakeLayout<YLayoutGrid>(1, 0);
        }
        AddRecord(*box, *grid, record, i);
    }
}

YControl* YPluginParameters::FindControl(int32_t recordIndex) const noexcept
{
    return recordIndex >= 0 && size_t(recordIndex) < entries_.size() ? entries_[size_t(recordIndex)].control : nullptr;
}

void YPluginParameters::Refresh(Entry& entry)
{
    if (entry.knob)
        entry.knob->Refresh();
    if (entry.box)
        entry.box->Refresh();
}

void YPluginParameters::RefreshParameterControl(int32_t recordIndex)
{
    if (recordIndex >= 0 && size_t(recordIndex) < entries_.size())
        Refresh(entries_[size_t(recordIndex)]);
}

void YPluginParameters::RefreshAll()
{
    for (Entry& entry : entries_)
        Refresh(entry);
}

void YPluginParameters::OnParameterChanged(int32_t recordIndex)
{
    if (YPluginParameters* linked = linked_.Get())
        linked->RefreshParameterControl(recordIndex);
}

void YPluginParameters::OnSwitchChanged(int32_t recordIndex)
{
    if (recordIndex >= 0 && size_t(recordIndex) < entries_.size() && entries_[size_t(recordIndex)].box)
        entries_[size_t(recordIndex)].box->Write();
}
