#pragma once

// The state round trip's peer: a minimal VST 3 plug-in of our own with one
// parameter on the same interface layer as the product's adapter (one object
// that is component and edit controller). Its state is what a small plug-in
// usually keeps: its parameter tree as an XML text, written with the value's
// shortest text and read back by scanning for the value, which then sets the
// parameter and asks the host to read the values again.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "sdk/vst3/EditController.h"
#include "sdk/vst3/IComponent.h"

namespace state_bench
{
using namespace Steinberg;
using namespace Steinberg::Vst;

class OneParameterPlugin final : public EditControllerEx1, public IComponent
{
public:
    static constexpr ParamID kGainId = 0;

    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (obj && QueryInterfaceAs<IComponent>(iid, this, obj))
            return kResultOk;
        return EditControllerEx1::queryInterface(iid, obj);
    }
    uint32 addRef() override { return EditControllerEx1::addRef(); }
    uint32 release() override { return EditControllerEx1::release(); }

    tresult initialize(FUnknown* context) override
    {
        const tresult result = EditControllerEx1::initialize(context);
        if (result != kResultOk)
            return result == kResultFalse ? kResultOk : result;
        parameters.addParameter(u"Gain", u"dB", 0, 0.5, ParameterInfo::kCanAutomate, kGainId);
        return kResultOk;
    }
    tresult terminate() override { return EditControllerEx1::terminate(); }

    // IComponent
    tresult getControllerClassId(TUID) override { return kNotImplemented; }
    tresult setIoMode(IoMode) override { return kNotImplemented; }
    int32 getBusCount(MediaType, BusDirection) override { return 0; }
    tresult getBusInfo(MediaType, BusDirection, int32, BusInfo&) override { return kResultFalse; }
    tresult getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
    tresult activateBus(MediaType, BusDirection, int32, TBool) override { return kResultFalse; }
    tresult setActive(TBool) override { return kResultOk; }

    tresult getState(IBStream* state) override
    {
        if (!state)
            return kInvalidArgument;
        char value[32];
        const auto written = std::to_chars(value, value + sizeof(value), Gain().getNormalized());
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS><PARAM id=\"gain\" value=\"";
        text.append(value, written.ptr);
        text += "\"/></PARAMETERS>\n";
        int32 count = 0;
        const tresult result = state->write(text.data(), int32(text.size()), &count);
        return result == kResultOk && count == int32(text.size()) ? kResultOk : kResultFalse;
    }
    tresult setState(IBStream* state) override
    {
        if (!state)
            return kInvalidArgument;
        std::string text;
        char block[256];
        int32 read = 0;
        while (state->read(block, int32(sizeof(block)), &read) == kResultOk && read > 0)
            text.append(block, size_t(read));
        constexpr std::string_view kValue = "id=\"gain\" value=\"";
        const size_t at = text.find(kValue);
        double value = 0;
        if (at == std::string::npos ||
            std::from_chars(text.data() + at + kValue.size(), text.data() + text.size(), value).ec != std::errc() ||
            !(value >= 0.0 && value <= 1.0))
            return kResultFalse;
        Gain().setNormalized(value);
        if (IComponentHandler* handler = getComponentHandler())
            handler->restartComponent(kParamValuesChanged);
        return kResultOk;
    }
    tresult setComponentState(IBStream* state) override { return setState(state); }

private:
    Parameter& Gain() const { return *parameters.getParameter(kGainId); }
};
} // namespace state_bench
