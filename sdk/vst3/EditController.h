#pragma once

#include "sdk/vst3/IConnectionPoint.h"
#include "sdk/vst3/IEditController.h"
#include "sdk/vst3/IUnitInfo.h"
#include "sdk/vst3/Parameter.h"
#include "sdk/vst3/RefCounted.h"

#include <vector>

// The edit controller base: the host context, the parameter container, the
// component handler and a connection point, with the default answers a
// controller gives for everything it does not override. A class that adds
// more interfaces overrides queryInterface (asking this one for the rest) and
// forwards addRef and release here. Host main thread, except the reference
// count.
namespace Steinberg::Vst
{
class EditController : public RefCounted, public IEditController, public IEditController2, public IConnectionPoint
{
public:
    EditController() = default;

    // FUnknown: FUnknown, IPluginBase, IEditController, IEditController2 and
    // IConnectionPoint.
    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return AddReference(); }
    uint32 release() override { return ReleaseReference(); }

    // IPluginBase: kResultFalse when already initialised; terminate drops the
    // parameters, the handler, the peer and the context.
    tresult initialize(FUnknown* context) override;
    tresult terminate() override;

    // IEditController. State calls are not implemented here; parameter calls
    // answer from the container (kResultFalse for an unknown identifier).
    tresult setComponentState(IBStream* state) override;
    tresult setState(IBStream* state) override;
    tresult getState(IBStream* state) override;
    int32 getParameterCount() override;
    tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
    tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
    ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    ParamValue getParamNormalized(ParamID id) override;
    tresult setParamNormalized(ParamID id, ParamValue value) override;
    // Keeps a reference to the handler until replaced or terminated.
    tresult setComponentHandler(IComponentHandler* handler) override;
    IPlugView* createView(FIDString name) override;

    // IEditController2: the knob mode is kept; no help, no about box.
    tresult setKnobMode(KnobMode mode) override;
    tresult openHelp(TBool onlyCheck) override;
    tresult openAboutBox(TBool onlyCheck) override;

    // IConnectionPoint: one peer at a time, referenced until disconnected;
    // messages are not understood (kResultFalse).
    tresult connect(IConnectionPoint* other) override;
    tresult disconnect(IConnectionPoint* other) override;
    tresult notify(IMessage* message) override;

    FUnknown* getHostContext() const noexcept { return hostContext_; }
    IComponentHandler* getComponentHandler() const noexcept { return componentHandler_; }
    IConnectionPoint* getPeer() const noexcept { return peer_; }
    KnobMode getKnobMode() const noexcept { return knobMode_; }

    // Edits reported through the component handler; kResultFalse without one.
    tresult beginEdit(ParamID id);
    tresult performEdit(ParamID id, ParamValue valueNormalized);
    tresult endEdit(ParamID id);

protected:
    ~EditController() override;

    ParameterContainer parameters;

private:
    FUnknown* hostContext_ = nullptr;
    IComponentHandler* componentHandler_ = nullptr;
    IConnectionPoint* peer_ = nullptr;
    KnobMode knobMode_ = kCircularMode;
};

// The edit controller with unit information: the units the plug-in adds
// (none by default) and no program lists.
class EditControllerEx1 : public EditController, public IUnitInfo
{
public:
    EditControllerEx1() = default;

    // FUnknown: IUnitInfo and everything of EditController.
    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return EditController::addRef(); }
    uint32 release() override { return EditController::release(); }

    // Adds a unit; false when its identifier is taken.
    bool addUnit(const UnitInfo& info);

    int32 getUnitCount() override;
    tresult getUnitInfo(int32 unitIndex, UnitInfo& info) override;
    int32 getProgramListCount() override;
    tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
    tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
    tresult getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                           String128 attributeValue) override;
    tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
    tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch, String128 name) override;
    UnitID getSelectedUnit() override;
    tresult selectUnit(UnitID unitId) override;
    tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel, UnitID& unitId) override;
    tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

protected:
    ~EditControllerEx1() override = default;

private:
    std::vector<UnitInfo> units_;
    UnitID selectedUnit_ = kRootUnitId;
};
} // namespace Steinberg::Vst
