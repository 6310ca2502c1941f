#include "framework/values/YValueServices.h"

#include <atomic>

namespace
{
std::atomic<YShapeMorphNameFunction> g_shapeMorphName{nullptr};
std::atomic<YFrequencyEditorFactory> g_frequencyEditorFactory{nullptr};
} // namespace

void SetShapeMorphNameFunction(YShapeMorphNameFunction function) noexcept
{
    g_shapeMorphName.store(function);
}

YShapeMorphNameFunction GetShapeMorphNameFunction() noexcept
{
    return g_shapeMorphName.load();
}

void SetFrequencyEditorFactory(YFrequencyEditorFactory factory) noexcept
{
    g_frequencyEditorFactory.store(factory);
}

void AddFrequencyTextEditor(YEditTextDialog* dialog, double minHertz, double maxHertz)
{
    const YFrequencyEditorFactory factory = g_frequencyEditorFactory.load();
    if (dialog && factory && maxHertz > 20.0 && minHertz < 20000.0)
        factory(*dialog, minHertz, maxHertz);
}
