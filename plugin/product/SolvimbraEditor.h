#pragma once

// The product's editor: makes the framework create the product module and
// gives the plug-ins their editor (the editor side, the platform's window
// system, the GUI heartbeat started with the module, all stopped again when
// the module is destroyed with the last plug-in, the meters section, the
// phase scope, and the documentation generator that adds a PDF). Called once when the
// library loads, before any module exists.
void InstallProductModuleWithEditor() noexcept;
