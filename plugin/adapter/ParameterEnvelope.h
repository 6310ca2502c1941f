#pragma once

#include <cstdint>
#include <utility>

#include "framework/core/YString.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "plugin/adapter/ParameterSpecialBase.h"
#include "plugin/core/ParameterNaming.h"

// How the first points of a control-point envelope appear to a host: four
// values per point (X, Y, curvature, smoothness); sub s is value s mod 4 of
// point s / 4. Values of points the envelope does not have read 0, have an
// empty text and take no writes. The caller holds the lock that guards the
// envelope.
struct YEnvelopePointValues
{
    static constexpr int32_t kValueCount = 20; // the first five points

    static YString GetName(int32_t sub);
    static bool HasPoint(const YEnvelope& envelope, int32_t sub) noexcept;
    // Stores x unless the point refuses it (fixed or locked); X stays between
    // the neighbours. False when the point does not exist.
    static bool SetValue(YEnvelope& envelope, int32_t sub, double x) noexcept;
    static double GetValue(const YEnvelope& envelope, int32_t sub) noexcept;
    static YString GetText(const YEnvelope& envelope, int32_t sub);
    static YString GetTextAt(int32_t sub, double x);
    static double Parse(int32_t sub, const YString& text);
};

// The envelope variant (an effect's special parameter of kind 4): the object
// is the envelope, the editor slot holds the graph that shows it and a second
// slot the graph editor that shows the graph.
template <class Base>
class ParameterEnvelopeBase_EnvelopeT : public Base
{
public:
    ParameterEnvelopeBase_EnvelopeT(const typename Base::Binding& binding, YGraphView* const* graphEditorSlot)
        : Base(binding), graphEditorSlot_(graphEditorSlot)
    {
    }

protected:
    YEnvelope* Envelope() const noexcept { return this->Target(); }
    YEnvelopeGraphLink* Graph() const noexcept { return this->GetEditor(); }
    YGraphView* GraphEditor() const noexcept { return graphEditorSlot_ ? *graphEditorSlot_ : nullptr; }

private:
    YGraphView* const* graphEditorSlot_;
};

// The graph variant (kind 5): the object is an envelope graph and the values
// are those of the envelope it holds; the editor slot holds the graph editor.
template <class Base>
class ParameterEnvelopeBase_GraphT : public Base
{
public:
    explicit ParameterEnvelopeBase_GraphT(const typename Base::Binding& binding) : Base(binding) {}

protected:
    YEnvelope* Envelope() const noexcept
    {
        const YEnvelopeGraphLink* graph = this->Target();
        return graph ? graph->GetEnvelope() : nullptr;
    }
    YEnvelopeGraphLink* Graph() const noexcept { return this->Target(); }
    YGraphView* GraphEditor() const noexcept { return this->GetEditor(); }
};

// An effect's envelope as four values for each of its first five points.
// Reads and writes hold the effect's lock. Every write to an existing point
// is announced (also when the point refused it), and then the graph's change
// handlers run, so a connected object sends its values back to the host.
template <class VariantBase>
class ParameterEnvelopeT : public VariantBase
{
public:
    static constexpr int32_t kValueCount = YEnvelopePointValues::kValueCount;

    template <class... BaseArguments>
    explicit ParameterEnvelopeT(BaseArguments&&... arguments) : VariantBase(std::forward<BaseArguments>(arguments)...)
    {
        this->SetValueCount(kValueCount);
        this->RememberDefaults();
    }

    void SetValue(int32_t v, bool /*quiet*/, double x) override
    {
        bool existed = false;
        this->RunLocked(
            [&]
            {
                if (YEnvelope* envelope = this->Envelope())
                    existed = YEnvelopePointValues::SetValue(*envelope, v, x);
            });
        if (!existed)
            return;
        this->NotifyEffect();
        if (YEnvelopeGraphLink* graph = this->Graph())
            graph->OnChange.CallHandlers(YOnNotifyParams{});
    }
    double GetValue(int32_t v) override
    {
        double value = 0.0;
        this->ReadLocked(
            [&]
            {
                if (const YEnvelope* envelope = this->Envelope())
                    value = YEnvelopePointValues::GetValue(*envelope, v);
            });
        return value;
    }
    YString GetName(int32_t v) override { return YEnvelopePointValues::GetName(v); }
    YString GetFullName(int32_t v) override { return JoinWithDash(YAutomationAdapter::GetFullName(v), GetName(v)); }
    void AddFullNameParts(int32_t v, YNameParts& parts) override
    {
        parts.AddKept(this->GetOwnFullName());
        parts.Add(GetName(v));
    }
    YString GetValueName(int32_t v) override
    {
        YString text;
        this->ReadLocked(
            [&]
            {
                if (const YEnvelope* envelope = this->Envelope())
                    text = YEnvelopePointValues::GetText(*envelope, v);
            });
        return text;
    }
    YString GetValueNameFrom01(int32_t v, double x) override { return YEnvelopePointValues::GetTextAt(v, x); }
    double ParseValueName(int32_t v, const YString& text) override { return YEnvelopePointValues::Parse(v, text); }
    bool IsInterpolated(int32_t /*v*/) override
    {
        const YEnvelope* envelope = this->Envelope();
        return envelope && envelope->automationEnabled;
    }
    void Randomize(double /*amount*/) override {}

    // A change of the graph sends every value to the host.
    void ConnectEditor() override
    {
        YEnvelopeGraphLink* graph = this->Graph();
        if (!this->GetEditor() || !graph)
            return;
        graph->OnChange.RemoveHandlersOf(this);
        graph->OnChange.AddHandler(this, &ParameterEnvelopeT::SendEverything);
    }
    void UpdateEditor() override
    {
        if (YGraphView* editor = this->GraphEditor())
            editor->InvalidateGraph();
    }

private:
    void SendEverything(const YOnNotifyParams& /*params*/) { this->SendAllAutomation(); }
};

using ParameterSpecialBaseEnvelope = ParameterSpecialBase<YEnvelope, YEnvelopeGraphLink>;
using ParameterSpecialBaseEnvelopeGraph = ParameterSpecialBase<YEnvelopeGraphLink, YGraphView>;
// Kind 4: over the envelope itself.
using ParameterEnvelopeOfEnvelope = ParameterEnvelopeT<ParameterEnvelopeBase_EnvelopeT<ParameterSpecialBaseEnvelope>>;
// Kind 5: over a graph that holds the envelope.
using ParameterEnvelopeOfGraph = ParameterEnvelopeT<ParameterEnvelopeBase_GraphT<ParameterSpecialBaseEnvelopeGraph>>;
