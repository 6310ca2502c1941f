#pragma once

#include "sdk/vst3/IPluginFactory.h"
#include "sdk/vst3/RefCounted.h"

#include <vector>

// The plug-in factory a module hands out from GetPluginFactory: the vendor
// information and the registered classes, each with the function that creates
// an instance. Host main thread, except the reference count.
namespace Steinberg
{
class CPluginFactory : public RefCounted, public IPluginFactory3
{
public:
    // Makes one new instance with one reference owned by the caller, or null.
    using CreateFunction = FUnknown* (*)(void* context);

    explicit CPluginFactory(const PFactoryInfo& info);

    // Registers a class; false when its class identifier is already taken or
    // create is null. The Unicode information is made from the 8-bit texts,
    // read as UTF-8.
    bool registerClass(const PClassInfo2& info, CreateFunction create, void* context = nullptr);
    bool isRegistered(const TUID cid) const noexcept;

    // When set, *slot is cleared as the factory goes, so that an entry point
    // that keeps the living factory there can make a new one after the host
    // released the last reference.
    void setLifetimeSlot(CPluginFactory** slot) noexcept { lifetimeSlot_ = slot; }

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return AddReference(); }
    uint32 release() override { return ReleaseReference(); }

    tresult getFactoryInfo(PFactoryInfo* info) override;
    int32 countClasses() override;
    tresult getClassInfo(int32 index, PClassInfo* info) override;
    // Creates the class cid and answers it as iid. Unknown class: kNoInterface;
    // failed creation: kOutOfMemory; the instance does not offer iid: its
    // queryInterface result, and the instance is gone.
    tresult createInstance(FIDString cid, FIDString iid, void** obj) override;
    tresult getClassInfo2(int32 index, PClassInfo2* info) override;
    tresult getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    // Keeps a reference to the host's context until the factory goes.
    tresult setHostContext(FUnknown* context) override;

    FUnknown* getHostContext() const noexcept { return hostContext_; }

protected:
    ~CPluginFactory() override;

private:
    struct ClassEntry
    {
        PClassInfo2 info;
        CreateFunction create;
        void* context;
    };

    const ClassEntry* entryAt(int32 index) const noexcept;

    PFactoryInfo factoryInfo_;
    std::vector<ClassEntry> classes_;
    FUnknown* hostContext_ = nullptr;
    CPluginFactory** lifetimeSlot_ = nullptr;
};
} // namespace Steinberg
