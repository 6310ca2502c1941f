#pragma once

#include "framework/core/YString.h"

// A name that comes from data (a window identifier, a control path) as one
// component of a file name: path separators, '%' and control characters
// become %XX, and a name that is only "." or ".." has its dots escaped the
// same way. Every other character stays as it is, so ordinary names are
// unchanged and two different names never give the same component.
YString ToFileNameComponent(const YString& name);
