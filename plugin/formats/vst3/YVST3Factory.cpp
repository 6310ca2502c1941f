/*
 * Hands the host one shared plug-in factory that describes the vendor and registers a single
 * effect class. The global pointer and its mutex are the shared state: a call finds either a live
 * factory and adds a reference, or null and builds a new one. CreateAdapter is the callback
 * registered with the class, so an adapter comes into being when the factory runs it, not when the
 * factory is made.
 */
#include "plugin/formats/vst3/YVST3Factory.h"

#include <mutex>
#include <new>

#include "framework/core/YException.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "sdk/vst3/PluginFactory.h"
#include "sdk/vst3/Vst3Strings.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr const char* kVendorURL = "https://www.tarovinestudios.com";
constexpr const char* kSDKVersion = "VST 3.5.2";

std::mutex g_factoryMutex;
CPluginFactory* g_factory = nullptr; // cleared by the factory as it goes

// The class's creation function: the adapter as its audio processor.
FUnknown* CreateAdapter(void*)
{
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    // The cast picks the IAudioProcessor base, and that pointer then converts to the FUnknown
    // being returned. A null from Create is passed on as null.
    return adapter ? static_cast<IAudioProcessor*>(adapter) : nullptr;
}

PClassInfo2 EffectClassInfo()
{
    // Value-initialised, so a field not set below reads as zero or empty text.
    PClassInfo2 info{};
    YAudioPluginVST3Adapter::kClassId.CopyTo(info.cid);
    info.cardinality = PClassInfo::kManyInstances;
    CopyText("Audio Module Class", info.category, sizeof(info.category));
    CopyText(GetPluginProduct().name, info.name, sizeof(info.name));
    info.classFlags = 0;
    CopyText("Fx|Stereo", info.subCategories, sizeof(info.subCategories));
    // Hosts that show the class's own vendor would otherwise show none.
    CopyText(GetPluginProduct().maker, info.vendor, sizeof(info.vendor));
    CopyText(GetPluginProduct().versionText, info.version, sizeof(info.version));
    CopyText(kSDKVersion, info.sdkVersion, sizeof(info.sdkVersion));
    return info;
}
} // namespace

IPluginFactory* GetSolvimbraPluginFactory() noexcept
{
    // The function is noexcept, so the work runs inside YGuarded, with a null factory as the
    // result to fall back on.
    return YGuarded("VST3 Plugin main", static_cast<IPluginFactory*>(nullptr),
                    []() -> IPluginFactory*
                    {
                        // Held over both the test and the creation: two callers arriving together
                        // cannot both find null and build two factories.
                        std::lock_guard<std::mutex> guard(g_factoryMutex);
                        if (g_factory)
                        {
                            g_factory->addRef();
                            return g_factory;
                        }
                        PFactoryInfo info{};
                        CopyText(GetPluginProduct().maker, info.vendor, sizeof(info.vendor));
                        CopyText(kVendorURL, info.url, sizeof(info.url));
                        CopyText(GetPluginProduct().contactAddress, info.email, sizeof(info.email));
                        info.flags = PFactoryInfo::kUnicode;
                        auto* factory = new CPluginFactory(info);
                        factory->registerClass(EffectClassInfo(), &CreateAdapter);
                        factory->setLifetimeSlot(&g_factory);
                        // Stored last, once the class is registered, so later calls share a
                        // complete factory.
                        g_factory = factory;
                        return factory;
                    });
}
