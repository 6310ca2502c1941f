/*
 * Keeps the one installed editor side as a borrowed pointer, null until a module sets it;
 * replacing deletes nothing.
 */
#include "plugin/core/YPluginEditorSide.h"

#include <utility>

namespace
{
YPluginEditorSide* installedSide = nullptr;
} // namespace

YPluginEditorSide::~YPluginEditorSide() = default;

YPluginEditorSide* GetPluginEditorSide() noexcept
{
    return installedSide;
}

YPluginEditorSide* SetPluginEditorSide(YPluginEditorSide* side) noexcept
{
    return std::exchange(installedSide, side);
}
