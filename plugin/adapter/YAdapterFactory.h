#pragma once

#include <cstdint>
#include <memory>

#include "plugin/adapter/YAdapterMeters.h"
#include "plugin/adapter/YAdapterModulation.h"
#include "plugin/adapter/YAdapterPresetManager.h"

class YAudioEffectPluginToAudioPluginAdapter;

// Which preset manager an adapter asks for.
enum class YAdapterPresetKind
{
    Main,         // the plug-in's own presets
    ModulatorSet, // all modulators at once
};

// Makes the objects of later subsystems that the adapter owns: modulators,
// multiparameters, the arpeggiator, the meters and the preset managers. The
// product passes a factory of the real ones; this base makes objects that do
// nothing (modulators that stay off, multiparameters that never move, preset
// managers that only keep their name and owner) and no arpeggiator and no
// meters, so that an adapter works without those subsystems. Each call
// names the adapter the object is for, so that a factory of later
// subsystems notes what it made, in its own type, with that adapter's
// plug-in (YAudioPlugin::GetCompanions). A factory must outlive the adapters
// it made objects for. Main thread.
class YAdapterFactory
{
public:
    virtual ~YAdapterFactory() = default;

    virtual std::unique_ptr<YAdapterModulator> NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                            int32_t index);
    virtual std::unique_ptr<YAdapterMultiParameter> NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                                      int32_t index);
    virtual std::unique_ptr<YAdapterArpeggiator> NewArpeggiator(YAudioEffectPluginToAudioPluginAdapter& owner);
    virtual std::unique_ptr<YAdapterMeters> NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner);
    virtual std::unique_ptr<YAdapterPresetManager> NewPresetManager(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                                    YAdapterPresetKind kind);

    // A factory of this base, shared by every adapter that is given none.
    static YAdapterFactory& Inert();
};

// A preset manager that keeps its owner and name and has no store.
class YNamedPresetManager : public YAdapterPresetManager
{
public:
    void Attach(YObject* owner, const YString& name) override;
    YObject* GetOwner() const noexcept override { return owner_; }
    const YString& GetName() const noexcept override { return name_; }
    YString GetCacheFilePath() override { return YString(); }

private:
    YObject* owner_ = nullptr; // not owned
    YString name_;
};
