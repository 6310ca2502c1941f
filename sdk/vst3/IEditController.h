/*
 * Declares the parameter side of a plug-in as the host drives it, and the interfaces through which
 * edits travel back. The host walks the parameters by index to learn their identifiers, then
 * addresses them by ParamID with values normalized to 0..1. A user's edit goes the other way,
 * through the IComponentHandler received in setComponentHandler. IEditController2 and IMidiMapping
 * derive from FUnknown and not from IEditController, so a caller has to obtain them by
 * queryInterface.
 */
#pragma once

#include "sdk/vst3/IBStream.h"
#include "sdk/vst3/IPlugView.h"
#include "sdk/vst3/VstTypes.h"

#include <cstddef>

// The edit controller (parameters, their texts, the editor view), the host's
// component handler that hears about edits, and the MIDI controller mapping.
namespace Steinberg::Vst
{
struct ParameterInfo
{
    // The values are single bits to be combined: kCanAutomate with kIsBypass gives 1 + 65536 =
    // 65537.
    enum ParameterFlags : int32
    {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32 stepCount; // 0: continuous; n: n + 1 discrete values
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

// The identifier and three texts of 256 bytes each end at 772; stepCount fills the next four
// bytes, so the double is aligned at 776 without padding.
static_assert(offsetof(ParameterInfo, stepCount) == 772 && offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(sizeof(ParameterInfo) == 792);

// Flags of IComponentHandler::restartComponent.
enum RestartFlags : int32
{
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
    kParamTitlesChanged = 1 << 4,
    kMidiCCAssignmentChanged = 1 << 5,
    kNoteExpressionChanged = 1 << 6,
    kIoTitlesChanged = 1 << 7,
    kPrefetchableSupportChanged = 1 << 8,
    kRoutingInfoChanged = 1 << 9
};

// One gesture is beginEdit, the performEdit calls and endEdit, all with the same identifier, so
// that the host can treat it as one change.
class IComponentHandler : public FUnknown
{
public:
    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;

    static constexpr FUID iid = FUID::FromLongs(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

class IComponentHandler2 : public FUnknown
{
public:
    virtual tresult setDirty(TBool state) = 0;
    virtual tresult requestOpenEditor(FIDString name) = 0;
    virtual tresult startGroupEdit() = 0;
    virtual tresult finishGroupEdit() = 0;

    static constexpr FUID iid = FUID::FromLongs(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);
};

// The view names createView is asked for.
namespace ViewType
{
constexpr FIDString kEditor = "editor";
} // namespace ViewType

class IEditController : public IPluginBase
{
public:
    // Receives the state written by the component's getState, so that the controller can show the
    // same values; setState below is for the controller's own data.
    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    // string has room for 128 UTF-16 units including the terminating zero.
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* createView(FIDString name) = 0;

    static constexpr FUID iid = FUID::FromLongs(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

class IEditController2 : public FUnknown
{
public:
    virtual tresult setKnobMode(KnobMode mode) = 0;
    virtual tresult openHelp(TBool onlyCheck) = 0;
    virtual tresult openAboutBox(TBool onlyCheck) = 0;

    static constexpr FUID iid = FUID::FromLongs(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
};

class IMidiMapping : public FUnknown
{
public:
    // The result code says whether an assignment exists; id is meaningful only on success.
    virtual tresult getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                ParamID& id) = 0;

    static constexpr FUID iid = FUID::FromLongs(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
};
} // namespace Steinberg::Vst
