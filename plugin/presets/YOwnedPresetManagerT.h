#pragma once

#include "framework/core/YString.h"
#include "plugin/adapter/YAdapterPresetManager.h"
#include "presets/YPresetManagerT.h"

class YObject;

// A preset manager that serves the one object that owns it, fixed at
// construction: attaching it to anything else detaches it. Derived gives
// the owner hooks the preset manager calls (the row text, saving and
// loading a preset).
template <class Derived>
class YOwnedPresetManagerT : public YAdapterPresetManager
{
public:
    using Manager = YPresetManagerT<Derived>;

    void Attach(YObject* owner, const YString& name) override
    {
        attached_ = owner == &owner_;
        presets_.SetOwner(attached_ ? static_cast<Derived*>(this) : nullptr, name, nullptr);
    }
    YObject* GetOwner() const noexcept override { return attached_ ? &owner_ : nullptr; }
    const YString& GetName() const noexcept override { return presets_.GetName(); }
    YString GetCacheFilePath() override { return YString(); }
    void UpdatePresetsButtonCaption() override { presets_.UpdatePresetsButtonCaption(); }

    Manager& GetPresets() noexcept { return presets_; }

protected:
    explicit YOwnedPresetManagerT(YObject& owner) : owner_(owner) {}

    Manager presets_;

private:
    YObject& owner_; // owns this manager
    bool attached_ = false;
};
