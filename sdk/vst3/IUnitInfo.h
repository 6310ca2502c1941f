/*
 * Lets a host browse a controller's parameter groups and named programs. Units are enumerated by
 * index and form a tree through parentUnitId; a unit's programListId leads to a program list,
 * whose programs are then addressed by list identifier and program index.
 */
#pragma once

#include "sdk/vst3/IBStream.h"
#include "sdk/vst3/VstTypes.h"

#include <cstddef>

// Units (groups of parameters) and program lists of a controller.
namespace Steinberg::Vst
{
struct UnitInfo
{
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

struct ProgramListInfo
{
    ProgramListID id;
    String128 name;
    int32 programCount;
};

static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, programListId) == 264);
static_assert(sizeof(ProgramListInfo) == 264);

class IUnitInfo : public FUnknown
{
public:
    virtual int32 getUnitCount() = 0;
    virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 getProgramListCount() = 0;
    // listIndex is a position below getProgramListCount(); the methods that take a listId want the
    // id found in the record instead.
    virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                   String128 attributeValue) = 0;
    virtual tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch, String128 name) = 0;
    virtual UnitID getSelectedUnit() = 0;
    virtual tresult selectUnit(UnitID unitId) = 0;
    virtual tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel, UnitID& unitId) = 0;
    // The first argument may be a list or a unit identifier, and the signature does not tell which
    // one was passed.
    virtual tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;

    static constexpr FUID iid = FUID::FromLongs(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
};
} // namespace Steinberg::Vst
