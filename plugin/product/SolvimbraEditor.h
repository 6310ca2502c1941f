#pragma once

#include <memory>

#include "effect/SolvimbraModule.h"
#include "plugin/editors/YEditorServices.h"

// The product module of a library that carries the editor: the product's
// style defaults are switched on before the module starts, and the first
// such module made runs the window system: it starts the GUI heartbeat after
// its own start-up and stops the window system when it is destroyed, before
// the module shuts its own subsystems down (the font library among them), so
// nothing the window system holds outlives what it was made from. Each
// module starts the heartbeat when none runs. Created,
// initialised and destroyed under the module lock.
class SolvimbraEditorModule final : public SolvimbraModule
{
public:
    SolvimbraEditorModule();
    ~SolvimbraEditorModule() override;

    void Initialize() override;
    // Whether this module runs the window system.
    bool RunsWindowSystem() const noexcept;
};

// The product's editor services: the platform's window system (X11 when the
// display opens, else headless), the textured style and the style wizard,
// the colour, ADSR and signal-generator presets, the presets bar, the meters panel, the modulation and multiparameter
// buttons, the toolbar, the phase scope and the plug-in's documented
// windows. The one place the editor is assembled.
YEditorServices MakeSolvimbraEditorServices();

// The product module with the editor (SolvimbraEditorModule): the module
// the format entries have the framework make.
std::unique_ptr<YModule> CreateProductModuleWithEditor();

// The product's editor: gives the plug-ins their editor (the editor side
// with the product's services, whose GUI heartbeat the product module starts
// and whose window system it stops again when it is destroyed with the last
// plug-in, and the documentation generator that adds a PDF). Called before
// a plug-in is counted; more calls change nothing, and an editor side
// installed before (a test's) is kept.
void InstallProductEditor() noexcept;
