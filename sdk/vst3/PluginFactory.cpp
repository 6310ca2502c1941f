/*
 * Describes the registered plug-in classes to a host and creates instances of them. registerClass
 * appends to classes_, whose order gives the index that the class-info calls take, while
 * createInstance looks its entry up by identifier. The entry's create function makes the object,
 * and that object's own queryInterface supplies the interface asked for. The factory also holds a
 * reference to the host's context, taken in setHostContext and dropped in the destructor.
 */
#include "sdk/vst3/PluginFactory.h"

#include "sdk/vst3/Vst3Strings.h"

#include <cstring>

namespace Steinberg
{
CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo_(info) {}

CPluginFactory::~CPluginFactory()
{
    // The slot is cleared only while it still points at this object, so another factory stored
    // there meanwhile stays in place.
    if (lifetimeSlot_ && *lifetimeSlot_ == this)
        *lifetimeSlot_ = nullptr;
    if (hostContext_)
        hostContext_->release();
}

bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context)
{
    // Refusing a taken identifier keeps createInstance unambiguous, because that stops at the
    // first entry that matches.
    if (!create || isRegistered(info.cid))
        return false;
    classes_.push_back(ClassEntry{info, create, context});
    return true;
}

bool CPluginFactory::isRegistered(const TUID cid) const noexcept
{
    for (const ClassEntry& entry : classes_)
        if (std::memcmp(entry.info.cid, cid, sizeof(TUID)) == 0)
            return true;
    return false;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const noexcept
{
    // Negative values must be rejected before the cast below, which would turn -1 into a huge
    // position.
    if (index < 0 || index >= static_cast<int32>(classes_.size()))
        return nullptr;
    return &classes_[static_cast<size_t>(index)];
}

tresult CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (QueryInterfaceAs<FUnknown>(iid, this, obj) || QueryInterfaceAs<IPluginFactory>(iid, this, obj) ||
        QueryInterfaceAs<IPluginFactory2>(iid, this, obj) || QueryInterfaceAs<IPluginFactory3>(iid, this, obj))
        return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info)
        return kInvalidArgument;
    *info = factoryInfo_;
    return kResultOk;
}

int32 CPluginFactory::countClasses()
{
    return static_cast<int32>(classes_.size());
}

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!info)
        return kInvalidArgument;
    if (!entry)
        return kInvalidArgument;
    // The array sizes come from the destination record, so the matching arrays in PClassInfo2 must
    // be at least as long.
    std::memcpy(info->cid, entry->info.cid, sizeof(TUID));
    info->cardinality = entry->info.cardinality;
    std::memcpy(info->category, entry->info.category, sizeof(info->category));
    std::memcpy(info->name, entry->info.name, sizeof(info->name));
    return kResultOk;
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!info || !entry)
        return kInvalidArgument;
    *info = entry->info;
    return kResultOk;
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!info || !entry)
        return kInvalidArgument;
    const PClassInfo2& source = entry->info;
    // Utf8ToUtf16 writes nothing after its terminator, so zeroing first keeps old memory contents
    // out of the tails of the text arrays.
    std::memset(info, 0, sizeof(*info));
    std::memcpy(info->cid, source.cid, sizeof(TUID));
    info->cardinality = source.cardinality;
    std::memcpy(info->category, source.category, sizeof(info->category));
    Utf8ToUtf16(source.name, info->name, PClassInfo::kNameSize);
    info->classFlags = source.classFlags;
    std::memcpy(info->subCategories, source.subCategories, sizeof(info->subCategories));
    Utf8ToUtf16(source.vendor, info->vendor, PClassInfo2::kVendorSize);
    Utf8ToUtf16(source.version, info->version, PClassInfo2::kVersionSize);
    Utf8ToUtf16(source.sdkVersion, info->sdkVersion, PClassInfo2::kVersionSize);
    return kResultOk;
}

tresult CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid)
        return kInvalidArgument;
    for (const ClassEntry& entry : classes_)
    {
        // Despite its string type, cid is compared as raw identifier bytes, which may include
        // zeros; a string comparison would stop early.
        if (std::memcmp(entry.info.cid, cid, sizeof(TUID)) != 0)
            continue;
        FUnknown* instance = nullptr;
        // An exception must not cross the interface into the host, so a throwing create function
        // ends up like one that returned null.
        try
        {
            instance = entry.create(entry.context);
        }
        catch (...)
        {
            instance = nullptr;
        }
        if (!instance)
            return kOutOfMemory;
        const tresult result = instance->queryInterface(iid, obj);
        // Drops the creator's reference. With an instance that counts in the usual way, success
        // runs 1, 2, 1 and leaves the host as sole owner; a refused interface runs 1, 0 and
        // deletes the object.
        instance->release();
        if (result != kResultOk)
            *obj = nullptr;
        return result;
    }
    return kNoInterface;
}

tresult CPluginFactory::setHostContext(FUnknown* context)
{
    // The new reference is taken before the old one is released, so setting the same context again
    // cannot destroy it in between. Null just lets go of the old one.
    if (context)
        context->addRef();
    if (hostContext_)
        hostContext_->release();
    hostContext_ = context;
    return kResultOk;
}
} // namespace Steinberg
