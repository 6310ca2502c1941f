#pragma once

#include <memory>

class YADSR;
class YColorEditor;
class YEditorPresets;
class YObject;
class YSignalGenerator;

// What the preset libraries give the toolkit's editors, filled by the
// product where it assembles the editor and held by the window manager
// (YWindowsCore), so a toolkit library reads it without linking a preset
// library. An empty entry leaves those editors without presets. GUI thread.
struct YPresetServices
{
    // Makes the presets of a new colour editor, which owns them: the
    // manager adds its caption buttons after the editor's own.
    using ColorPresetsFactory = std::unique_ptr<YObject> (*)(YColorEditor& editor);
    // The presets of an edited object, attaching a manager to an object
    // that has none; the object keeps them.
    using ADSRPresetsFinder = YEditorPresets* (*)(YADSR& adsr);
    using GeneratorPresetsFinder = YEditorPresets* (*)(YSignalGenerator& generator);

    ColorPresetsFactory colorPresets = nullptr;
    ADSRPresetsFinder adsrPresets = nullptr;
    GeneratorPresetsFinder generatorPresets = nullptr;
};

// The preset services of the library's window manager; empty without one.
const YPresetServices& CurrentPresetServices() noexcept;
