/*
 * Lets one axis object show a choice of level scales by forwarding to a list renderer picked by
 * its current type. Rendering and label measuring go through RendererOf, which makes a renderer on
 * first use and keeps it, while the value range and the label text come from static functions of
 * the type alone. Attaching to a graph editor hands over this object together with that range and
 * text. One scale is thus described in several separate switches and tables, and a new type needs
 * an entry in each of them.
 */
#include "gui/graphs/YAxisRendererLevelGeneralized.h"

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YMessage.h"
#include "framework/core/YValueText.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/graphs/YGraphEditor.h"

YAxisRendererLevelGeneralizedType ParseAxisRendererLevelGeneralizedType(const YString& text)
{
    return GetEnumNameTable<kAxisRendererLevelGeneralizedTypeNames>().ParseAs(text,
                                                                              YAxisRendererLevelGeneralizedType::None);
}

YAxisRendererLevelGeneralized::YAxisRendererLevelGeneralized() = default;

namespace
{
// The last two numbers of a list scale, such as -18 and 9, are the same pair GetEditorRange
// returns for that type; if they differ, the labels no longer match the editor's range. None gives
// null, which the callers take as no axis.
std::unique_ptr<YAxisRendererList> MakeRenderer(YAxisRendererLevelGeneralizedType type)
{
    switch (type)
    {
    case YAxisRendererLevelGeneralizedType::Decibels:
        return std::make_unique<YAxisRendererVolumedB>(0.0);
    case YAxisRendererLevelGeneralizedType::Minus80dB:
        return std::make_unique<YAxisRendererVolumedBValues>(10, YString("dB"), -80, 0);
    case YAxisRendererLevelGeneralizedType::Minus40dB:
        return std::make_unique<YAxisRendererVolumedBValues>(10, YString("dB"), -40, 0);
    case YAxisRendererLevelGeneralizedType::EBU9:
        return std::make_unique<YAxisRendererVolumedBValues>(3, YString("LU"), -18, 9);
    case YAxisRendererLevelGeneralizedType::EBU18:
        return std::make_unique<YAxisRendererVolumedBValues>(6, YString("LU"), -36, 18);
    case YAxisRendererLevelGeneralizedType::EBU27:
        return std::make_unique<YAxisRendererVolumedBValues>(9, YString("LU"), -54, 27);
    case YAxisRendererLevelGeneralizedType::None:
        break;
    }
    return nullptr;
}
} // namespace

YAxisRendererList* YAxisRendererLevelGeneralized::RendererOf(YAxisRendererLevelGeneralizedType type)
{
    const size_t index = size_t(type);
    // A negative type turns into a huge size_t, so this one test rejects values on both sides of
    // the array.
    if (index >= kTypeCount)
        return nullptr;
    std::unique_ptr<YAxisRendererList>& renderer = renderers_[index];
    // The slot keeps its renderer when the type changes, so switching back reuses it. For None the
    // slot stays null.
    if (!renderer)
        renderer = MakeRenderer(type);
    return renderer.get();
}

void YAxisRendererLevelGeneralized::Render(YStyledDrawer& drawer, const YRect& strip, YAxisOrientation orientation,
                                           AxisRenderResult& result, const AxisParams& params,
                                           AxisVisibleRange& visible)
{
    // Without the Clear in the other branch, a switch to None would leave the labels of the
    // previous rendering in the caller's result.
    if (YAxisRendererList* renderer = RendererOf(type_))
        renderer->Render(drawer, strip, orientation, result, params, visible);
    else
        result.Clear();
}

int32_t YAxisRendererLevelGeneralized::GetWidestLabel(YStyledDrawer& drawer)
{
    YAxisRendererList* renderer = RendererOf(type_);
    // With 0 the editor's inset calculation falls back to its usual strip width.
    return renderer ? renderer->GetWidestLabel(drawer) : 0;
}

YAxisRendererLevelGeneralized::Range
YAxisRendererLevelGeneralized::GetEditorRange(YAxisRendererLevelGeneralizedType type) noexcept
{
    switch (type)
    {
    case YAxisRendererLevelGeneralizedType::Minus80dB:
        return Range{-80, 0};
    case YAxisRendererLevelGeneralizedType::Minus40dB:
        return Range{-40, 0};
    case YAxisRendererLevelGeneralizedType::EBU9:
        return Range{-18, 9};
    case YAxisRendererLevelGeneralizedType::EBU18:
        return Range{-36, 18};
    case YAxisRendererLevelGeneralizedType::EBU27:
        return Range{-54, 27};
    case YAxisRendererLevelGeneralizedType::None:
    case YAxisRendererLevelGeneralizedType::Decibels:
        break;
    }
    // Decibels shares this range because its values become decibels only when FormatValue makes
    // the text.
    return Range{0, 1};
}

YString YAxisRendererLevelGeneralized::FormatValue(YAxisRendererLevelGeneralizedType type, double value)
{
    switch (type)
    {
    case YAxisRendererLevelGeneralizedType::Decibels:
        // The value is squared first, so 0.5 is passed on as 0.25. Values of the other scales are
        // already in their unit and are formatted unchanged.
        return FormatDecibels(value * value);
    case YAxisRendererLevelGeneralizedType::Minus80dB:
    case YAxisRendererLevelGeneralizedType::Minus40dB:
        return YFormat(YString("{+0.2} dB"), value);
    case YAxisRendererLevelGeneralizedType::EBU9:
    case YAxisRendererLevelGeneralizedType::EBU18:
    case YAxisRendererLevelGeneralizedType::EBU27:
        return YFormat(YString("{0;.2} LU"), value);
    case YAxisRendererLevelGeneralizedType::None:
        break;
    }
    return YString();
}

namespace
{
// A label function receives only the editor and the value, so the type is fixed at compile time,
// with one function for each type.
template <YAxisRendererLevelGeneralizedType type>
YString LevelLabelText(const YGraphEditor& /*editor*/, double value)
{
    return YAxisRendererLevelGeneralized::FormatValue(type, value);
}

using Type = YAxisRendererLevelGeneralizedType;
// Indexed by the enumerator's number, so the order has to follow the enum: EBU9 is 4 and takes the
// fifth entry.
constexpr YGraphLabelText kLevelLabelTexts[] = {&LevelLabelText<Type::None>,      &LevelLabelText<Type::Decibels>,
                                                &LevelLabelText<Type::Minus80dB>, &LevelLabelText<Type::Minus40dB>,
                                                &LevelLabelText<Type::EBU9>,      &LevelLabelText<Type::EBU18>,
                                                &LevelLabelText<Type::EBU27>};
} // namespace

void YAxisRendererLevelGeneralized::AttachToGraphEditor(YGraphEditor& editor, bool rightSide)
{
    const bool shown = type_ != YAxisRendererLevelGeneralizedType::None;
    // Changing one flag in a copy of the current options keeps the others, including the labels of
    // the opposite side.
    YGraphEditorOptions options = editor.GetOptions();
    (rightSide ? options.labelsRight : options.labelsLeft) = shown;
    editor.SetOptions(options);
    // For None the editor keeps the renderer, range and text it had.
    if (!shown)
        return;
    const Range range = GetEditorRange(type_);
    const YGraphLabelText text = kLevelLabelTexts[int32_t(type_)];
    if (rightSide)
    {
        // A later SetType changes what this object renders, but the range and text installed here
        // stay until it is attached again.
        editor.SetRightRenderer(this);
        editor.SetRightRange(range.min, range.max);
        editor.SetRightLabelText(text);
    }
    else
    {
        editor.SetLeftRenderer(this);
        // On the left the type's range becomes the editor's own Y range; the right side has a
        // range of its own.
        editor.SetRangeY(range.min, range.max);
        editor.SetYLabelText(text);
    }
}

void YAxisRendererLevelGeneralized::Store(const YStoreContext& context, const YString& attribute)
{
    if (context.item == nullptr)
        return;
    if (context.IsStoring())
    {
        // The names have to stay in enum order too: type 4 is written as "EBU +9".
        context.item->SetAttribute(attribute, YString(kAxisRendererLevelGeneralizedTypeNames[int32_t(type_)]));
        return;
    }
    if (context.item->HasAttribute(attribute))
        type_ = ParseAxisRendererLevelGeneralizedType(context.item->GetAttribute());
}
