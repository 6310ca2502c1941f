#pragma once

class YPluginPresetManager;
struct YStoreContext;

// The object behind a special parameter (a signal generator, an ADSR, an
// envelope, or an object that refers to an envelope) as persistence and
// randomisation see it. Main thread; Store in the load direction runs under
// the effect's lock.
class YSpecialParameterObject
{
public:
    // Exchanges the object's settings with the context's item; an object that
    // refers to an envelope exchanges that envelope's.
    virtual void Store(const YStoreContext& context) = 0;
    // The preset manager random steps draw from; null when there is none.
    virtual YPluginPresetManager* GetPresetManager() noexcept = 0;

protected:
    ~YSpecialParameterObject() = default;
};
