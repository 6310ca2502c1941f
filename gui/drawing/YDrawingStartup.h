#pragma once

// The drawing library's place in the framework's start-up: the system font
// list (its releaser installed when the globals are built, the list emptied
// when they are torn down). Called by the library that links the drawing code,
// before the framework's globals are built.
void RegisterDrawingStartupSteps();
