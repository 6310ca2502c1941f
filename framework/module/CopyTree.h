#pragma once

#include "framework/core/YString.h"

// Copies a file, or a folder with everything in it (folders created, files
// copied in the sorted order of the listing). A symbolic link to a folder is
// never entered: it is taken for a file, whose copy fails. Failures throw the
// file operations' exceptions; what was copied before stays. Any thread.
void CopyTree(const YString& source, const YString& target);
