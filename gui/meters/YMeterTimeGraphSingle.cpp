/*
 * Carries a source's history to a curve in two steps. SetHistoryLength resizes the source's ring
 * and copies it with its start index; TakeHistory then puts that copy into historyCopy_, the array
 * the graph reads, and refreshes the graph. The second step does not touch the source, so it needs
 * no processing lock. Colour, opacity and visibility are exchanged with XML by Store and reach the
 * graph through UpdateGraphSettings.
 */
#include "gui/meters/YMeterTimeGraphSingle.h"

#include <algorithm>

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/graphs/YArrayGraphT.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/meters/YMeterSource.h"

using Single = YMeters::YTimeGraphSingle;

Single::YTimeGraphSingle(const YString& name) : YTimeGraph(name), graph_(std::make_unique<YArrayGraph>()) {}

Single::~YTimeGraphSingle() = default;

bool Single::IsCurveVisible() const noexcept
{
    return graph_->IsVisible();
}

const YArray<float>& Single::GetCurveValues() const noexcept
{
    return graph_->Values();
}

void Single::UpdateGraphSettings()
{
    // A disabled block hides the curve and leaves its look untouched; without a block this check
    // is skipped.
    if (block_ && !block_->IsEnabled())
    {
        graph_->SetVisible(false);
        return;
    }
    graph_->SetVisible(IsShown() && IsViewVisible());
    graph_->SetOpacity(alpha_);
    graph_->SetOwnColor(color_);
    graph_->SetGraphStyle(drawingStyle_);
    if (source_)
        graph_->SetBaseValue(double(source_->GetFloor()));
}

void Single::ClearHistory()
{
    if (source_)
        source_->ClearHistory();
}

void Single::SetHistoryLength(int32_t length)
{
    if (!source_)
        return;
    source_->SetHistorySize(std::max(0, length));
    source_->CopyHistory(ringCopy_, ringStart_);
}

void Single::TakeHistory()
{
    TakeCopy(ringCopy_, historyCopy_);
    graph_->SetSource(&historyCopy_, ringStart_);
    graph_->CopyFromSources();
}

void Single::TakeCopy(const std::vector<float>& ring, YArray<float>& into)
{
    // Sized first, because std::copy writes into existing elements and does not grow the array.
    into.SetCount(int32_t(ring.size()));
    std::copy(ring.begin(), ring.end(), into.Items());
}

void Single::AttachToEditor(YGraphEditor& editor)
{
    graph_->SetName(name_);
    graph_->SetSource(&historyCopy_, ringStart_);
    graph_->CopyFromSources();
    editor.AddGraph(*graph_, true);
}

void Single::Store(const YStoreContext& context)
{
    if (!context.item)
        return;
    YXMLItem& item = *context.item;
    bool visible = IsShown();
    ExchangeFlag(context, "Visible", visible, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    if (context.IsStoring())
    {
        // Removing the attribute keeps an older Alpha in a reused item from being read back.
        if (alpha_ == kDefaultAlpha)
            item.RemoveAttribute("Alpha");
        else
            item.SetAttribute("Alpha", YString::FromDouble(double(alpha_), 6));
        item.SetAttribute("Color", ColorToHexText(color_));
        return;
    }
    SetShown(visible);
    ExchangeFloat(context, "Alpha", alpha_, kDefaultAlpha, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    YString text;
    // Without a Color attribute the current colour stays, whereas a missing Alpha gives 0.8.
    if (FindAttributeText(item, "Color", text))
        color_ = ColorFromHexText(text);
}
