#pragma once

#include "framework/core/YString.h"

// One named entity of a markup text: "&name;" stands for the character.
struct YEntity
{
    YChar character;
    YString name;
};
