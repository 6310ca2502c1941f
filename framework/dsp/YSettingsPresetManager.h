#pragma once

class YXMLItem;
struct YStoreContext;

// The preset manager of a settings object (a signal generator) as the DSP
// blocks see it; the preset manager library provides the implementation and
// the owner attaches it. Main thread.
class YSettingsPresetManager
{
public:
    virtual ~YSettingsPresetManager() = default;

    // Stores or loads "CurrentPresetID" and "CurrentPresetName" of the
    // current preset on the context's item.
    virtual void StoreCurrentPresetID(const YStoreContext& context) = 0;
    // Asks the user for the name of a new preset and puts it on the element;
    // false when the user cancels.
    virtual bool PromptNewPresetName(YXMLItem& element) = 0;
};
