#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/YString.h"
#include "presets/YPresetManagerT.h"

class YContent;
class YControl;
class YPresetListBox;
class YXMLItem;

// What the preset window lists of a folder.
struct YPresetListChoice
{
    // Every preset at any depth below the folder, else its own presets.
    bool deep = false;
    // The store names its presets: names are filtered, made unique and
    // favourites marked.
    bool namedPresets = true;
    bool favouritesOnly = false;
    // Only presets whose name or information contains it, ignoring case;
    // with a filter no name is made unique.
    YString filter;
};

// The owner's caption of a preset; false leaves the preset out.
using YPresetCaptioner = std::function<bool(YXMLItem& preset, YContent& caption)>;

// Replaces the list's rows by the folder's presets in document order (a
// deep walk parent first). Duplicate names become unique (Bass, Bass A,
// Bass B ...; an empty name X, Y ...) and are written to the presets. A
// preset whose caption throws (damaged data) is listed as "Damaged preset".
// The columns are as wide as the widest caption and 10 pixels. Returns the
// number of presets renamed: the store needs saving when it is positive.
int32_t FillPresetList(YPresetListBox& list, YXMLItem& folder, const YPresetListChoice& choice,
                       const YPresetCaptioner& captioner);

// The same with the manager's owner naming the presets for the window.
template <class T>
int32_t FillPresetList(YPresetManagerT<T>& manager, YPresetListBox& list, YXMLItem& folder,
                       const YPresetListChoice& choice, YControl* window)
{
    return FillPresetList(list, folder, choice,
                          [&manager, window](YXMLItem& preset, YContent& caption)
                          {
                              T* owner = manager.GetOwner();
                              return owner && owner->GetPresetName(preset, caption, window);
                          });
}
