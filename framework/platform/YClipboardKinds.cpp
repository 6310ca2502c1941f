/*
 * Decides whether one data kind can stand in for another by walking a table from each kind to its
 * parents. The walk is depth first and goes only upwards, so a general kind does not conform to a
 * more special one.
 */
#include "framework/platform/YClipboardKinds.h"

namespace
{
struct KindParent
{
    const char* kind;
    const char* parent;
};

// The public kinds and what each specialises; a kind not listed conforms
// only to itself.
constexpr KindParent kParents[] = {
    {"public.utf16-plain-text", "public.plain-text"},
    {"public.utf16-external-plain-text", "public.plain-text"},
    {"public.utf8-plain-text", "public.plain-text"},
    {"public.plain-text", "public.text"},
    {"public.xml", "public.text"},
    {"public.html", "public.text"},
    {"public.text", "public.data"},
    {"public.text", "public.content"},
    {"public.png", "public.image"},
    {"public.jpeg", "public.image"},
    {"public.tiff", "public.image"},
    {"public.image", "public.data"},
    {"public.image", "public.content"},
    {"public.data", "public.item"},
    {"public.content", "public.item"},
};

bool SameKind(const YString& a, const char* b)
{
    return a.ToLowerASCII() == YString(b).ToLowerASCII();
}

bool ConformsWithin(const YString& flavour, const YString& kind, int depth)
{
    if (flavour.ToLowerASCII() == kind.ToLowerASCII())
        return true;
    // Bounds the recursion should the table ever contain a cycle; its longest chain now, from
    // "public.utf16-plain-text" to "public.item", takes four steps.
    if (depth > 8)
        return false;
    // A kind may have several rows: "public.text" reaches "public.content" through its second row
    // after "public.data" has failed.
    for (const KindParent& entry : kParents)
        if (SameKind(flavour, entry.kind) && ConformsWithin(entry.parent, kind, depth + 1))
            return true;
    return false;
}
} // namespace

bool ClipboardKindConformsTo(const YString& flavour, const YString& kind)
{
    return ConformsWithin(flavour, kind, 0);
}
