#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/core/YFlagEnum.h"
#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlLink.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/drawing/YColor.h"
#include "gui/graphs/YGraphHost.h"

class YControl;
class YDrawer;
class YEnvelope;
class YXMLItem;
struct YControlMessage;
struct YDocumentationContext;

// The flags of the graph base (a graph type keeps flags of its own in a
// field of its own).
enum class YGraphFlag : uint32_t
{
    // With Visible: the editor routes mouse messages and cursor queries to the graph.
    Editable = 1u << 0,
    // The editor paints the graph and collects its help.
    Visible = 1u << 1,
    // Painted by its own overlay painter control instead of inside the editor's paint.
    Overlay = 1u << 2,
    // Painted in a second pass, after the graphs without this flag.
    OnTop = 1u << 3,
    // Graph types that can label themselves draw the name beside the graph.
    ShowName = 1u << 4,
};
template <>
inline constexpr bool kIsFlagEnum<YGraphFlag> = true;

// The full value ranges of a graph in both directions.
struct YGraphRanges
{
    double minX = 0.0;
    double maxX = 1.0;
    double minY = 0.0;
    double maxY = 1.0;

    friend constexpr bool operator==(const YGraphRanges&, const YGraphRanges&) = default;
};

// The base of every curve, area, bar, point and image graph. A graph is not
// a control: a graph editor lists it and asks it to paint, to handle mouse
// messages and for cursors, help and state. Its owner keeps and deletes it;
// the editor only lists it. A graph dies before or after its editor: an
// editor that dies first has already detached every graph it showed, and a
// graph that dies first takes itself off its editor's list. GUI thread only.
class YGraph : public YObject
{
public:
    YGraph();
    YGraph(const YGraph&) = delete;
    YGraph& operator=(const YGraph&) = delete;
    ~YGraph() override;

    // ---- Flags ------------------------------------------------------------
    YGraphFlag GetFlags() const noexcept { return flags_; }
    bool HasFlag(YGraphFlag flag) const noexcept { return HasAnyFlag(flags_, flag); }
    void SetFlag(YGraphFlag flag, bool on) noexcept { flags_ = WithFlag(flags_, flag, on); }
    bool IsVisible() const noexcept { return HasFlag(YGraphFlag::Visible); }
    void SetVisible(bool visible) noexcept { SetFlag(YGraphFlag::Visible, visible); }
    // Editable and visible: the editor routes mouse messages to it.
    bool IsEditable() const noexcept { return HasFlag(YGraphFlag::Editable) && HasFlag(YGraphFlag::Visible); }
    void SetEditable(bool editable) noexcept { SetFlag(YGraphFlag::Editable, editable); }

    // ---- Colour -----------------------------------------------------------
    YStdColor GetColorIndex() const noexcept { return colorIndex_; }
    void SetColorIndex(YStdColor index) noexcept { colorIndex_ = index; }
    // An own colour with alpha 0 means none: the standard colour applies.
    YColor GetOwnColor() const noexcept { return ownColor_; }
    void SetOwnColor(YColor color) noexcept { ownColor_ = color; }
    float GetOpacity() const noexcept { return opacity_; }
    void SetOpacity(float opacity) noexcept { opacity_ = opacity; }

    const YString& GetName() const noexcept { return name_; }
    void SetName(const YString& name) { name_ = name; }

    // ---- Data -------------------------------------------------------------------
    // The envelope an editable graph shows, kept by the graph or borrowed
    // from its owner (who keeps it alive while the graph shows it). Setting
    // new data deletes the old only when the graph kept it.
    YEnvelope* GetData() const noexcept { return data_; }
    void SetData(std::unique_ptr<YEnvelope> kept);
    void SetData(YEnvelope& borrowed);

    // ---- Attachment (the editor's side calls these) ----------------------------
    YGraphHost* GetEditor() const noexcept { return editor_; }
    void SetEditor(YGraphHost* editor) noexcept { editor_ = editor; }
    // The child control of the editor that paints an overlay graph; the
    // editor's children own it and the link turns null when it dies.
    YControl* GetOverlayPainter() const noexcept { return overlayPainter_.Get(); }
    void SetOverlayPainter(YControl* painter) noexcept { overlayPainter_ = painter; }

    // ---- Virtual operations -----------------------------------------------------
    // The colour to draw with: the own colour when it has an alpha, else the
    // drawer's standard colour of the colour index; the alpha times the
    // opacity, clamped to 1..255 so a graph never vanishes.
    virtual YColor GetColor(YGraphHost& editor, YDrawer& drawer);
    virtual YGraphRanges GetRanges() const;
    virtual void Paint(YGraphHost& editor, YDrawer& drawer);
    // True when the graph handled the message.
    virtual bool ProcessMessage(YGraphHost& editor, const YControlMessage& message);
    // The cursor at a point of the editor, or none when the graph sets none.
    virtual std::optional<YStdCursor> GetCursorAt(YGraphHost& editor, YPoint point);
    virtual void SaveHelpToXML(YXMLItem& item);
    virtual void PrepareGenerateDoc(YGraphHost& editor);
    virtual void GenerateDoc(YGraphHost& editor, YDocumentationContext& context);
    // The editor's graph area or zoom window changed.
    virtual void UpdateRanges(YGraphHost& editor);
    // True when something was written.
    virtual bool SaveState(YXMLItem& element);
    virtual void LoadState(YXMLItem& element);

private:
    YGraphFlag flags_ = YGraphFlag::Editable | YGraphFlag::Visible | YGraphFlag::ShowName;
    YControlLink overlayPainter_;
    YGraphHost* editor_ = nullptr;
    YStdColor colorIndex_ = YStdColor::Shape;
    YColor ownColor_{255, 255, 255, 0};
    float opacity_ = 1.0f;
    YString name_;
    std::unique_ptr<YEnvelope> keptData_;
    YEnvelope* data_ = nullptr;
};

// The alpha a graph draws with: alpha times opacity, clamped to 0..255,
// truncated and raised to at least 1.
uint8_t GraphAlpha(uint8_t alpha, float opacity) noexcept;
