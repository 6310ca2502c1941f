#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>

#include "framework/core/YString.h"
#include "gui/graphs/YAxisRendererLabels.h"

class YGraphEditor;
struct YStoreContext;

// The scales a level axis can show; the names are stored in settings.
enum class YAxisRendererLevelGeneralizedType : int32_t
{
    None = 0,
    Decibels = 1,  // "dB"
    Minus80dB = 2, // "-80dB"
    Minus40dB = 3, // "-40dB"
    EBU9 = 4,      // "EBU +9"
    EBU18 = 5,     // "EBU +18"
    EBU27 = 6,     // "EBU +27"
};

inline constexpr const char* kAxisRendererLevelGeneralizedTypeNames[] = {"None",   "dB",      "-80dB",  "-40dB",
                                                                         "EBU +9", "EBU +18", "EBU +27"};

// The type named by the text, ignoring case; an empty text or one that names
// no type gives None.
YAxisRendererLevelGeneralizedType ParseAxisRendererLevelGeneralizedType(const YString& text);

// A level axis that switches between six prepared list renderers by its
// type, and knows each type's value range and label text, which it installs
// into a graph editor. GUI thread.
class YAxisRendererLevelGeneralized final : public YAxisRenderer
{
public:
    struct Range
    {
        double min = 0.0;
        double max = 1.0;
    };

    YAxisRendererLevelGeneralized();

    YAxisRendererLevelGeneralizedType GetType() const noexcept { return type_; }
    void SetType(YAxisRendererLevelGeneralizedType type) noexcept { type_ = type; }

    // Forwards to the renderer of the type; None renders nothing.
    void Render(YStyledDrawer& drawer, const YRect& strip, YAxisOrientation orientation, AxisRenderResult& result,
                const AxisParams& params, AxisVisibleRange& visible) override;
    int32_t GetWidestLabel(YStyledDrawer& drawer) override;

    // The value range an editor shows for a type (0..1 for None and dB).
    static Range GetEditorRange(YAxisRendererLevelGeneralizedType type) noexcept;
    // The text of a value on a type's scale ("-6.00 dB", "3.00 LU").
    static YString FormatValue(YAxisRendererLevelGeneralizedType type, double value);

    // Stores the type's name in the attribute, or loads it when the
    // attribute is present (else the type stays).
    void Store(const YStoreContext& context, const YString& attribute);

    // Switches the editor's labels on one side off for None; otherwise on,
    // with this renderer, the type's range as the editor's Y range and the
    // type's label text.
    void AttachToGraphEditor(YGraphEditor& editor, bool rightSide);

private:
    static constexpr size_t kTypeCount = std::size(kAxisRendererLevelGeneralizedTypeNames);

    // The type's renderer, made when first rendered: every instance's meters
    // carry two axes, and most are never drawn or show one type.
    YAxisRendererList* RendererOf(YAxisRendererLevelGeneralizedType type);

    std::array<std::unique_ptr<YAxisRendererList>, kTypeCount> renderers_;
    YAxisRendererLevelGeneralizedType type_ = YAxisRendererLevelGeneralizedType::None;
};
