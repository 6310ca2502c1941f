#pragma once

#include <cstdint>

#include "framework/platform/LockGuard.h"
#include "plugin/adapter/ParameterMainBase.h"
#include "plugin/adapter/YCustomParameterSignals.h"
#include "plugin/adapter/YEditorSlot.h"
#include "plugin/core/AcquirePluginLock.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPlugin.h"
#include "plugin/core/YSettingsAccess.h"

// A special parameter object of the effect: the fields of one compound object
// the effect owns (Object: an ADSR, a signal generator, an envelope) as
// consecutive values, with the slot where the effect keeps the object's
// editor control (Editor). Neither the effect, the object nor the slot is
// owned. The kinds give the value operations; this base reads every value as
// 0 and ignores writes. Value changes and reads go through RunLocked and
// ReadLocked (see YSettingsAccess; without a plug-in, changes hold the
// effect's own lock); a change is noted with the plug-in, inside blocks too
// (YAudioPlugin::NoteSettingsChange).
//
// Both special bases offer the kinds the same protected operations: Target
// (the object), RunLocked and ReadLocked (run a change or a read under the
// locks), Notify (the end
// of a value change) and NotifyRandomized (the end of a randomisation).
template <class Object, class Editor>
class ParameterSpecialBase : public ParameterSpecialMainBase
{
public:
    struct Binding
    {
        YAudioPlugin* plugin = nullptr;
        YPlugin* effect = nullptr;
        Object* object = nullptr;
        Editor* const* editorSlot = nullptr;
        YString name;     // the compound object's name
        YString prefix;   // the identifier's first part
        YString fullName; // the path text
        bool temporary = false;
        int32_t orderKey = 0;
        int32_t valueCount = 1;
    };

    explicit ParameterSpecialBase(const Binding& binding)
        : effect_(binding.effect), object_(binding.object), editorSlot_(binding.editorSlot)
    {
        SetPlugin(binding.plugin);
        SetObjectName(binding.name);
        SetPrefix(binding.prefix);
        SetFullName(binding.fullName);
        SetTemporary(binding.temporary);
        SetOrderKey(binding.orderKey);
        SetValueCount(binding.valueCount);
    }

    YPlugin* GetEffect() const noexcept { return effect_; }
    Object* GetObject() const noexcept { return object_; }
    Editor* GetEditor() const noexcept { return LoadEditorSlot(editorSlot_); }

protected:
    Object* Target() const noexcept { return object_; }
    template <class Change>
    void RunLocked(Change change)
    {
        if (YAudioPlugin* plugin = GetPlugin())
        {
            YSettingsChange access(plugin);
            plugin->NoteSettingsChange();
            change();
            return;
        }
        if (!effect_)
        {
            change();
            return;
        }
        AcquirePluginLock lock(*effect_);
        change();
    }
    // Reads the object as changes leave it (see YSettingsAccess).
    template <class Read>
    auto ReadLocked(Read read) const
    {
        YSettingsRead access(GetPlugin());
        return read();
    }
    // Every change is announced, quiet or not.
    void Notify(bool /*quiet*/) { NotifyEffect(); }
    void NotifyRandomized() { NotifyEffect(); }

    // The end of every change of the object: the effect learns that a special
    // parameter changed (index -1), and the editor, when it shows the object,
    // is queued for a refresh.
    void NotifyEffect()
    {
        if (effect_)
            effect_->OnParameterChange(-1);
        if (GetEditor())
            if (YAudioPlugin* plugin = GetPlugin())
                plugin->NeedUpdateEditor(this);
    }

private:
    YPlugin* effect_;
    Object* object_;
    Editor* const* editorSlot_;
};

// A special parameter object of the adapter: a compound object the adapter
// owns (a modulator's signal generator, the envelope follower's ADSR) with
// the slot of its editor control. Changes are announced through the signals;
// an editor refresh is queued only while the slot holds a control.
template <class Object, class Editor>
class ParameterSpecialBaseCustom : public ParameterSpecialMainBase
{
public:
    ParameterSpecialBaseCustom(YAudioPlugin& plugin, Object& object, Editor* const* editorSlot, const YString& name,
                               int32_t valueCount)
        : object_(&object), editorSlot_(editorSlot)
    {
        SetPlugin(&plugin);
        SetObjectName(name);
        SetValueCount(valueCount);
    }

    Object& GetObject() const noexcept { return *object_; }
    Editor* GetEditor() const noexcept { return LoadEditorSlot(editorSlot_); }
    YCustomParameterSignals& Signals() noexcept { return signals_; }

    void UpdateEditor() override { signals_.PostChanged(); }

protected:
    Object* Target() const noexcept { return object_; }
    // Changes and reads of the object (see YSettingsAccess); a failed wait
    // throws "Could not acquire lock.". A change is noted inside blocks too.
    template <class Change>
    void RunLocked(Change change)
    {
        YSettingsChange access(GetPlugin());
        if (YAudioPlugin* plugin = GetPlugin())
            plugin->NoteSettingsChange();
        change();
    }
    template <class Read>
    auto ReadLocked(Read read) const
    {
        YSettingsRead access(GetPlugin());
        return read();
    }
    void Notify(bool quiet) { NotifyChanged(quiet); }
    void NotifyRandomized() { NotifyChanged(false); }

    void NotifyChanged(bool quiet) { signals_.Announce(*this, quiet, GetEditor() != nullptr); }

private:
    Object* object_;
    Editor* const* editorSlot_;
    YCustomParameterSignals signals_;
};
