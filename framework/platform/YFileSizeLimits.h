#pragma once

#include <cstdint>

// The largest file of each kind the system reads. A larger file is refused
// when it is opened, before anything is read or allocated, so a sparse or
// runaway file cannot hold a host up or take its memory.
namespace YFileSizeLimit
{
constexpr int64_t kUnlimited = INT64_MAX;
// Small settings files: "GlobalConfiguration.xml", "StyleSettings.cfg" and the like.
constexpr int64_t kConfiguration = int64_t(4) << 20;
// Saved window and control states.
constexpr int64_t kState = int64_t(64) << 20;
// Any other XML document read whole (imports, caches, indexes).
constexpr int64_t kDocument = int64_t(64) << 20;
// A style package or the module's resource package.
constexpr int64_t kStylePackage = int64_t(64) << 20;
// A preset store, which grows with the user's presets.
constexpr int64_t kPresetStore = int64_t(256) << 20;
} // namespace YFileSizeLimit
