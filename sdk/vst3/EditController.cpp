/*
 * Answers the host's controller calls from a parameter container and a list of units, and holds
 * counted references to a context, a component handler and a peer. Calls that name a parameter
 * look it up first and let it do the conversion or storage; edit calls go the other way, out
 * through the handler. A null pointer means no reference is held, and the code that takes or drops
 * references relies on this. The derived class adds units and passes other interface queries to
 * its base.
 */
#include "sdk/vst3/EditController.h"

namespace Steinberg::Vst
{
EditController::~EditController()
{
    // After terminate all three pointers are null and nothing is released here; this covers a
    // controller destroyed without that call.
    if (peer_)
        peer_->release();
    if (componentHandler_)
        componentHandler_->release();
    if (hostContext_)
        hostContext_->release();
}

tresult EditController::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // FUnknown is reachable through several bases, so the conversion goes through the
    // IEditController one. Each query for FUnknown then yields the same pointer, which COM-style
    // identity comparison relies on.
    IEditController* controller = this;
    if (QueryInterfaceAs<FUnknown>(iid, controller, obj) || QueryInterfaceAs<IPluginBase>(iid, controller, obj) ||
        QueryInterfaceAs<IEditController>(iid, this, obj) || QueryInterfaceAs<IEditController2>(iid, this, obj) ||
        QueryInterfaceAs<IConnectionPoint>(iid, this, obj))
        return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

tresult EditController::initialize(FUnknown* context)
{
    // A held context marks the controller as initialised. A null context is accepted but leaves no
    // mark, so a later call still succeeds.
    if (hostContext_)
        return kResultFalse;
    hostContext_ = context;
    if (hostContext_)
        hostContext_->addRef();
    return kResultOk;
}

tresult EditController::terminate()
{
    parameters.removeAll();
    if (componentHandler_)
        componentHandler_->release();
    // Clearing each pointer keeps the destructor from releasing it again, and a null context lets
    // initialize succeed again. Units and the knob mode are kept.
    componentHandler_ = nullptr;
    if (peer_)
        peer_->release();
    peer_ = nullptr;
    if (hostContext_)
        hostContext_->release();
    hostContext_ = nullptr;
    return kResultOk;
}

tresult EditController::setComponentState(IBStream*)
{
    return kNotImplemented;
}

tresult EditController::setState(IBStream*)
{
    return kNotImplemented;
}

tresult EditController::getState(IBStream*)
{
    return kNotImplemented;
}

int32 EditController::getParameterCount()
{
    return parameters.getParameterCount();
}

tresult EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
    if (!parameter)
        return kResultFalse;
    info = parameter->getInfo();
    return kResultTrue;
}

tresult EditController::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
    const Parameter* parameter = parameters.getParameter(id);
    if (!parameter || !string)
        return kResultFalse;
    parameter->toString(valueNormalized, string);
    return kResultTrue;
}

tresult EditController::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
    const Parameter* parameter = parameters.getParameter(id);
    if (!parameter || !string)
        return kResultFalse;
    return parameter->fromString(string, valueNormalized) ? kResultTrue : kResultFalse;
}

ParamValue EditController::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
    const Parameter* parameter = parameters.getParameter(id);
    // An unknown id returns the value unchanged, so 0.5 comes back as 0.5; the return type has no
    // room for an error code.
    return parameter ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue EditController::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
    const Parameter* parameter = parameters.getParameter(id);
    return parameter ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue EditController::getParamNormalized(ParamID id)
{
    const Parameter* parameter = parameters.getParameter(id);
    return parameter ? parameter->getNormalized() : 0.0;
}

tresult EditController::setParamNormalized(ParamID id, ParamValue value)
{
    Parameter* parameter = parameters.getParameter(id);
    if (!parameter)
        return kResultFalse;
    // Only the container's copy changes; the handler hears of a value through performEdit, which
    // in turn stores nothing here.
    parameter->setNormalized(value);
    return kResultTrue;
}

tresult EditController::setComponentHandler(IComponentHandler* handler)
{
    if (handler == componentHandler_)
        return kResultTrue;
    // The new handler is referenced before the old one is released, in case the old one holds the
    // last other reference to it.
    if (handler)
        handler->addRef();
    if (componentHandler_)
        componentHandler_->release();
    componentHandler_ = handler;
    return kResultTrue;
}

IPlugView* EditController::createView(FIDString)
{
    return nullptr;
}

tresult EditController::setKnobMode(KnobMode mode)
{
    if (mode < kCircularMode || mode > kLinearMode)
        return kResultFalse;
    knobMode_ = mode;
    return kResultTrue;
}

tresult EditController::openHelp(TBool)
{
    return kResultFalse;
}

tresult EditController::openAboutBox(TBool)
{
    return kResultFalse;
}

tresult EditController::connect(IConnectionPoint* other)
{
    if (!other)
        return kInvalidArgument;
    // A second connect is refused, even with the same peer, until disconnect or terminate clears
    // the first.
    if (peer_)
        return kResultFalse;
    peer_ = other;
    peer_->addRef();
    return kResultOk;
}

tresult EditController::disconnect(IConnectionPoint* other)
{
    if (!peer_ || other != peer_)
        return kResultFalse;
    peer_->release();
    peer_ = nullptr;
    return kResultOk;
}

tresult EditController::notify(IMessage*)
{
    return kResultFalse;
}

tresult EditController::beginEdit(ParamID id)
{
    return componentHandler_ ? componentHandler_->beginEdit(id) : kResultFalse;
}

tresult EditController::performEdit(ParamID id, ParamValue valueNormalized)
{
    return componentHandler_ ? componentHandler_->performEdit(id, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID id)
{
    return componentHandler_ ? componentHandler_->endEdit(id) : kResultFalse;
}

tresult EditControllerEx1::queryInterface(const TUID iid, void** obj)
{
    // A null obj falls through to the base, which answers kInvalidArgument.
    if (obj && QueryInterfaceAs<IUnitInfo>(iid, this, obj))
        return kResultOk;
    return EditController::queryInterface(iid, obj);
}

bool EditControllerEx1::addUnit(const UnitInfo& info)
{
    // Unit ids stay unique: a duplicate is refused and the first unit stays as it was.
    for (const UnitInfo& unit : units_)
        if (unit.id == info.id)
            return false;
    units_.push_back(info);
    return true;
}

int32 EditControllerEx1::getUnitCount()
{
    return static_cast<int32>(units_.size());
}

tresult EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    // unitIndex is a position in the order of addUnit calls, not a unit id. With two units, 0 and
    // 1 are valid.
    if (unitIndex < 0 || unitIndex >= getUnitCount())
        return kResultFalse;
    info = units_[static_cast<size_t>(unitIndex)];
    return kResultTrue;
}

int32 EditControllerEx1::getProgramListCount()
{
    // With zero lists, the list and program queries below have nothing to describe and refuse
    // without touching their output arguments.
    return 0;
}

tresult EditControllerEx1::getProgramListInfo(int32, ProgramListInfo&)
{
    return kResultFalse;
}

tresult EditControllerEx1::getProgramName(ProgramListID, int32, String128)
{
    return kResultFalse;
}

tresult EditControllerEx1::getProgramInfo(ProgramListID, int32, CString, String128)
{
    return kResultFalse;
}

tresult EditControllerEx1::hasProgramPitchNames(ProgramListID, int32)
{
    return kResultFalse;
}

tresult EditControllerEx1::getProgramPitchName(ProgramListID, int32, int16, String128)
{
    return kResultFalse;
}

UnitID EditControllerEx1::getSelectedUnit()
{
    // Until the first selectUnit call this is kRootUnitId.
    return selectedUnit_;
}

tresult EditControllerEx1::selectUnit(UnitID unitId)
{
    selectedUnit_ = unitId;
    return kResultTrue;
}

tresult EditControllerEx1::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
    return kResultFalse;
}

tresult EditControllerEx1::setUnitProgramData(int32, int32, IBStream*)
{
    return kResultFalse;
}
} // namespace Steinberg::Vst
