/*
 * Scans a text for two numbers, trying a comma between them first and a semicolon only when that
 * fails.
 */
#include "framework/values/YVector2DText.h"

#include "framework/core/YStringScanner.h"

namespace
{
bool ReadPair(const char* pattern, const YString& text, double& x, double& y)
{
    // Clears what a failed first pattern may have read.
    x = 0.0;
    y = 0.0;
    YStringScanner scanner{YString(pattern), text};
    scanner.ReadDouble(x).ReadDouble(y);
    return scanner.GetCount() >= 2;
}
} // namespace

void ParseVector2DFromText(const YString& text, double& x, double& y)
{
    if (!ReadPair("{0},{1}", text, x, y))
        ReadPair("{0};{1}", text, x, y);
}
