#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "framework/platform/YXMLItem.h"

struct YStoreContext;

// Keeps the meters' "Meters" settings where the panel's parts cannot take
// them: while no panel exists, and, while one exists, a load until the GUI
// thread hands it to the parts (a save meanwhile gives the load back).
//
// Threads: any thread that holds the plug-in's locks; the items are guarded
// by a mutex of their own, held only to copy them.
class YMetersSettingsKeeper
{
public:
    // No panel: a save gives the kept settings, a load keeps them for the
    // next panel.
    void ExchangeKept(const YStoreContext& context);
    // A panel exists: a load waits for the GUI thread, and a save before
    // then gives it back. False when the panel's parts answer (a save with
    // no load waiting).
    bool ExchangeLoaded(const YStoreContext& context);
    // A new panel takes the settings kept for it; false when there are none.
    bool TakeKept(YXMLItem& into);
    // The panel ends: its settings are kept, or a load it never took.
    void KeepAtPanelEnd(const YXMLItem& panel);
    // The GUI thread takes the newest load waiting: its generation, or none.
    std::optional<uint64_t> TakeLoaded(YXMLItem& into);
    // The parts hold the load of that generation: saves ask them again,
    // unless a newer load came meanwhile.
    void LoadTaken(uint64_t generation);

private:
    std::mutex mutex_; // guards the items and their flags
    YXMLItem kept_{"Meters"};
    bool keptPending_ = false;
    YXMLItem loaded_{"Meters"};
    bool loadedPending_ = false;
    uint64_t loadedGeneration_ = 0; // counts the loads, so an update takes only the newest
};
