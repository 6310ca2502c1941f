/*
 * Overrides the MIDI hooks of a processor to record each call and then pass it on to Base, so the
 * processor behaves as it would without the recorder. Notes go into two lists of events, the other
 * operations into a text log, so the order between a note and a log line is not kept. As a
 * template it serves both the full processor and its base class, through the two aliases at the
 * end.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/dsp/YMIDIProcessor.h"

// A processor that writes down every operation that reaches it, one line each.
template <class Base>
class MIDIRecorderT : public Base
{
public:
    std::vector<YMIDINoteEvent> notes;     // ProcessNote, in order
    std::vector<YMIDINoteEvent> generated; // ProcessGeneratedNote, in order
    std::vector<std::string> log;

    void ProcessNote(YMIDINoteEvent& event) override
    {
        // Copied before Base sees it, because Base gets a reference and may change the event.
        notes.push_back(event);
        Base::ProcessNote(event);
    }
    void ProcessGeneratedNote(YMIDINoteEvent& event) override
    {
        generated.push_back(event);
        Base::ProcessGeneratedNote(event);
    }
    void Reset() override
    {
        log.push_back("reset");
        Base::Reset();
    }
    void ProcessPanic() override
    {
        log.push_back("panic");
        Base::ProcessPanic();
    }
    void ProcessAllNotesOff(int32_t offset, double position) override
    {
        // The log lines leave out offset and position; a test cannot check timing through them.
        log.push_back("alloff");
        Base::ProcessAllNotesOff(offset, position);
    }
    void ProcessSustain(int32_t offset, int32_t channel, bool down, double position) override
    {
        log.push_back(std::string("sustain ") + (down ? "down" : "up"));
        Base::ProcessSustain(offset, channel, down, position);
    }
    void ProcessProgramChange(int32_t offset, int32_t channel, int32_t program, double position) override
    {
        log.push_back("program " + std::to_string(channel) + " " + std::to_string(program));
        Base::ProcessProgramChange(offset, channel, program, position);
    }
    bool ProcessMIDIController(int32_t offset, int32_t channel, int32_t controller, double position,
                               double value) override
    {
        log.push_back("controller " + std::to_string(controller));
        // Just the latest value is kept, since the log names the controller alone.
        lastControllerValue = value;
        return Base::ProcessMIDIController(offset, channel, controller, position, value);
    }
    void ProcessAftertouch(YMIDINoteEvent& event) override
    {
        log.push_back("pressure " + std::to_string(event.note));
        lastPressure = event.velocity;
        Base::ProcessAftertouch(event);
    }

    // Stays at -1 until a controller or pressure arrives.
    double lastControllerValue = -1.0;
    double lastPressure = -1.0;
};

using MIDIRecorder = MIDIRecorderT<YMIDIProcessor>;
using MIDIChildRecorder = MIDIRecorderT<YMIDIProcessorBase>;
