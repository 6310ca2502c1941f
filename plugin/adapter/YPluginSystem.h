#pragma once

#include "framework/core/YObject.h"

// Exists only while an adapter initialises. The effect's host object records
// that it was created under one, which makes it ask the effect to destroy
// itself when it goes; nothing else reads the object.
class YPluginSystem : public YObject
{
};
