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
//   notifications (YAudioPlugin::DeliverNotifications).
//
// The audio thread never waits, never allocates, never does file, network or
// log I/O and never takes the framework's global event lock:
// - It takes locks only by a single try. The set-up lock and the processing
//   lock are tried at the start of each block; while either is busy, the
//   block only copies its inputs to its outputs (YAudioPlugin::ProcessFromHost).
//   Inside a block, the modulation target lists, a signal generator's lock
//   and the gesture list are tried (YBlockAwareLock); when busy, the block
//   keeps the values it has until its next piece.
// - Buffers are sized by set-up; a longer block than prepared runs in
//   prepared pieces. The host's buffers are read only: pointers are repaired
//   and inputs cleaned in the plug-in's own copies.
// - What the main thread must do or show leaves through the plug-in's
//   preallocated notification queue (YPluginNotifications): program changes,
//   panics, bypass, preset triggers, MIDI heard by a learning window, editor
//   refreshes and the host's gesture ends. MIDI output goes into each
//   format's bounded queue.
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
// - Structural changes (set-up, state and preset loads, randomising,
//   rebuilding parameter lists) hold all three locks (YAllPluginLocks); they
//   may allocate, and the blocks they meet pass their input through.
//
// The order of the locks: set-up, editor, processing, then the modulation
// target lists and the multiparameter lists. A thread may wait only for a
// lock of a higher rank than those it holds (a single try may be made at any
// time); test builds check every acquisition against the ranks (YLockRank).
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YPluginNotifications.h"
#include "plugin/core/YSettingsAccess.h"
