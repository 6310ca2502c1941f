#pragma once

// How the threads of a host share a plug-in. Every class that crosses
// threads says in its header which thread may call what; this is the rule
// they follow.
//
// The threads
// - The audio thread: the host's process call (VST 3 process, VST 2
//   processReplacing, the Audio Unit render, the AAX callback) and what the
//   plug-in core runs inside it: a block (YBlockScope marks it).
// - The host's other threads: parameter changes (VST 2 hosts set parameters
//   from any thread), state saves and loads, set-up.
// - The main thread: the editor, its timer and the deliveries of
//   notifications (YAudioPlugin::DeliverNotifications); a host's UI thread.
// A host call is treated by the rules of the thread it arrives on, not by
// its kind: a VST 2 setParameter on the audio thread (between blocks or
// inside one, YAudioThreadMark) follows the audio thread's rules.
//
// The audio thread never waits, never allocates, never does file, network or
// log I/O and never takes the framework's global event lock:
// - It takes locks only by a single try. The set-up lock and the processing
//   lock are tried at the start of each block (YHostBlockEntry); while either
//   is busy, the block only copies its inputs to its outputs
//   (YAudioPlugin::ProcessFromHost). So it does while another thread waits
//   for either lock (YLockInterest): blocks back to back, as in an offline
//   bounce, never starve a waiting thread. The host's parameter changes and
//   MIDI that came with a block, or on the audio thread before it, wait in
//   preallocated lists until the start of the next block that runs
//   (YHeldParameterChanges); nothing of the host's is handled before the
//   locks were tried. Inside a block, the modulation target lists, a signal generator's lock
//   and the gesture list are tried (YBlockAwareLock); when busy, the block
//   keeps the values it has until its next piece.
// - Buffers are sized by set-up; a longer block than prepared runs in
//   prepared pieces. The host's buffers are read only: pointers are repaired
//   and inputs cleaned in the plug-in's own copies.
// - What the main thread must do or show leaves through the plug-in's
//   preallocated notification queue (YPluginNotifications): program changes,
//   panics, bypass, preset triggers, MIDI heard by a learning window, editor
//   refreshes (a special parameter's change included: inside a block no
//   event's handler list is asked, since its global lock waits), the host's
//   edits (begin, perform and end reach the host on its UI thread, in the
//   order the block made them) and gesture ends. MIDI output goes into each
//   format's bounded queue.
// - A delivery handles at most the records queued when it began, so a main
//   thread that keeps up with nothing still returns to its loop.
//
// Which data each thread owns, and how a value crosses
// - A single value that the audio thread reads and another thread writes is
//   a private std::atomic behind accessors (a parameter record's value, its
//   override and flags, a group's enable byte, the update request).
// - A host's or an editor's write is never undone by a block: a ramp runs in
//   a record's override value and lands on its target only when nothing was
//   written meanwhile (YAutomationAdapter::FinishRamp).
// - Settings that are no atomics of their own (the compound objects of
//   special parameters, modulator settings, target lists) are changed from
//   outside a block under the editor and the processing lock, and read there
//   under the editor lock (YSettingsChange, YSettingsRead); a block reaches
//   them directly, since it holds the processing lock. Such changes are a few
//   writes long: nothing under them allocates or waits for anything but a
//   lower lock. The ramps of interpolated values rely on this road: they read
//   such settings again only after a change was noted (YRampTracking).
// - Structural changes (set-up, state and preset loads, slot switches,
//   randomising, rebuilding parameter lists) hold all three locks
//   (YAllPluginLocks) for the whole change, the bookkeeping around it (the
//   product's slots) included; they may allocate, and the blocks they meet
//   pass their input through.
// - A save reads what blocks write, so it holds the three locks too, and it
//   writes nothing that another thread reads: not a setting, not a request,
//   not the editor's controls (the main thread records the editor's size when
//   the editor closes; a save writes what was recorded).
//
// The host's edits and echoes
// - A value the plug-in reports to its host may come back as the host's
//   change. Each format remembers the last report per parameter
//   (YHostEchoes) and drops a host change only when it is that report; every
//   other host change applies, whatever other thread is reporting meanwhile.
// - A gesture ends a second of audio after its last change, counted by
//   blocks, or by time on the main thread's deliveries while no block runs;
//   a gesture the editor began (YAudioPlugin::BeginEditorAutomation, the
//   user's drag) lasts until the editor ends it (EndEditorAutomation); every
//   open gesture ends when the editor closes, every other one also when
//   processing stops.
//
// The order of the locks: set-up, editor, processing, then the modulation
// target lists and the multiparameter lists. A thread may wait only for a
// lock of a higher rank than those it holds (a single try may be made at any
// time); test builds check every acquisition against the ranks (YLockRank).
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YPluginNotifications.h"
#include "plugin/core/YSettingsAccess.h"
