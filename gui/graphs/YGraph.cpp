#include "gui/graphs/YGraph.h"

#include "framework/dsp/YEnvelope.h"
#include "gui/control/YControl.h"

YGraph::YGraph() = default;

YGraph::~YGraph()
{
    if (editor_ != nullptr)
        editor_->RemoveGraph(*this);
}

void YGraph::SetData(std::unique_ptr<YEnvelope> kept)
{
    data_ = kept.get();
    keptData_ = std::move(kept);
}

void YGraph::SetData(YEnvelope& borrowed)
{
    // Borrowing what the graph keeps already must not delete it.
    if (&borrowed == keptData_.get())
        return;
    keptData_.reset();
    data_ = &borrowed;
}

uint8_t GraphAlpha(uint8_t alpha, float opacity) noexcept
{
    const float scaled = float(alpha) * opacity;
    if (!(scaled >= 1.0f)) // also a NaN opacity
        return 1;
    return scaled >= 255.0f ? 255 : uint8_t(scaled);
}

YColor YGraph::GetColor(YGraphHost& editor, YDrawer& drawer)
{
    YColor color = ownColor_;
    if (color.a == 0)
    {
        // Controls paint through a styled drawer; any other drawer takes the
        // colour from the editor's style.
        color = editor.GetHostControl().GetStyleColor(drawer, colorIndex_);
    }
    color.a = GraphAlpha(color.a, opacity_);
    return color;
}

YGraphRanges YGraph::GetRanges() const
{
    return YGraphRanges{};
}

void YGraph::Paint(YGraphHost& /*editor*/, YDrawer& /*drawer*/) {}

bool YGraph::ProcessMessage(YGraphHost& /*editor*/, const YControlMessage& /*message*/)
{
    return false;
}

std::optional<YStdCursor> YGraph::GetCursorAt(YGraphHost& /*editor*/, YPoint /*point*/)
{
    return std::nullopt;
}

void YGraph::SaveHelpToXML(YXMLItem& /*item*/) {}

void YGraph::PrepareGenerateDoc(YGraphHost& /*editor*/) {}

void YGraph::GenerateDoc(YGraphHost& /*editor*/, YDocumentationContext& /*context*/) {}

void YGraph::UpdateRanges(YGraphHost& /*editor*/) {}

bool YGraph::SaveState(YXMLItem& /*element*/)
{
    return false;
}

void YGraph::LoadState(YXMLItem& /*element*/) {}
