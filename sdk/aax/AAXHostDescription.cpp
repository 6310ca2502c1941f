/*
 * Records what a plug-in tells the host about itself, so that it can be looked up afterwards. A
 * collection hands out effect descriptors, and these hand out component descriptors; filling one
 * in registers nothing until it is passed to AddEffect or AddComponent. Whatever hands out a
 * descriptor or property map owns it through a unique_ptr, so its address holds while the lists
 * grow. Effects and property maps are registered by pointer, components as copies.
 */
#include "sdk/aax/AAXHostDescription.h"

#include <algorithm>

namespace AAXHost
{
AAX_CBoolean PropertyMap::GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const
{
    for (const auto& [key, stored] : properties)
        if (key == property)
        {
            // A null value pointer turns the call into a plain test for presence.
            if (value != nullptr)
                *value = stored;
            return true;
        }
    return false;
}

AAX_Result PropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
    // Removing first keeps one entry per property, so adding it again replaces the value.
    RemoveProperty(property);
    properties.emplace_back(property, value);
    return AAX_SUCCESS;
}

AAX_Result PropertyMap::RemoveProperty(AAX_EProperty property)
{
    // Removing a property that is not there succeeds as well.
    std::erase_if(properties, [property](const auto& entry) { return entry.first == property; });
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::Clear()
{
    // The property maps stay: components already copied by AddComponent still point to maps made
    // by this descriptor.
    fields.clear();
    processProcs.clear();
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::Add(Field field)
{
    // Refuses a negative index or one already taken, and leaves the list as it was. With a field
    // at index 3, a second one at 3 gets the error.
    if (field.index < 0)
        return AAX_ERROR_INVALID_FIELD_INDEX;
    for (const Field& existing : fields)
        if (existing.index == field.index)
            return AAX_ERROR_INVALID_FIELD_INDEX;
    fields.push_back(std::move(field));
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddAudioIn(AAX_CFieldIndex fieldIndex)
{
    return Add(Field(FieldKind::AudioIn, fieldIndex));
}

AAX_Result ComponentDescriptor::AddAudioOut(AAX_CFieldIndex fieldIndex)
{
    return Add(Field(FieldKind::AudioOut, fieldIndex));
}

AAX_Result ComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex fieldIndex)
{
    return Add(Field(FieldKind::BufferLength, fieldIndex));
}

AAX_Result ComponentDescriptor::AddSampleRate(AAX_CFieldIndex fieldIndex)
{
    return Add(Field(FieldKind::SampleRate, fieldIndex));
}

AAX_Result ComponentDescriptor::AddSideChainIn(AAX_CFieldIndex fieldIndex)
{
    return Add(Field(FieldKind::SideChainIn, fieldIndex));
}

AAX_Result ComponentDescriptor::AddDataInPort(AAX_CFieldIndex fieldIndex, uint32_t packetSize,
                                              AAX_EDataInPortType portType)
{
    Field field(FieldKind::DataInPort, fieldIndex);
    // The size member serves two kinds of field: the packet size here, the data size in
    // AddPrivateData.
    field.size = packetSize;
    field.portType = portType;
    return Add(std::move(field));
}

AAX_Result ComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char nameUTF8[])
{
    // This bypasses Add, so the index is not checked and several stems may carry the same one.
    Field field(FieldKind::AuxOutputStem, fieldIndex);
    field.stemFormat = stemFormat;
    field.name = nameUTF8 != nullptr ? nameUTF8 : "";
    // Aux stems have no context field of their own: their channels follow
    // the main outputs in the output array.
    fields.push_back(std::move(field));
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddPrivateData(AAX_CFieldIndex fieldIndex, int32_t dataSize, uint32_t options)
{
    // Must come before the unsigned conversion, which would turn -1 into 4294967295.
    if (dataSize < 0)
        return AAX_ERROR_INVALID_ARGUMENT;
    Field field(FieldKind::PrivateData, fieldIndex);
    field.size = uint32_t(dataSize);
    field.options = options;
    return Add(std::move(field));
}

AAX_Result ComponentDescriptor::AddMIDINode(AAX_CFieldIndex fieldIndex, AAX_EMIDINodeType nodeType,
                                            const char nodeName[], uint32_t channelMask)
{
    Field field(FieldKind::MIDINode, fieldIndex);
    field.nodeType = nodeType;
    field.name = nodeName != nullptr ? nodeName : "";
    field.channelMask = channelMask;
    return Add(std::move(field));
}

AAX_IPropertyMap* ComponentDescriptor::NewPropertyMap()
{
    // The descriptor keeps ownership; the caller must not delete the map.
    mMaps.push_back(std::make_unique<PropertyMap>());
    return mMaps.back().get();
}

AAX_Result ComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc processProc, AAX_IPropertyMap* properties,
                                                      AAX_CInstanceInitProc instanceInitProc,
                                                      AAX_CBackgroundProc backgroundProc, AAX_CSelector* outProcID)
{
    if (processProc == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // A null map, or one of another class, is stored as null without an error. The map is kept by
    // pointer, so properties added to it later still count.
    processProcs.push_back(
        {processProc, dynamic_cast<const PropertyMap*>(properties), instanceInitProc, backgroundProc});
    // The ID is the number of callbacks after this one was added: the first gets 1, the second 2.
    // After Clear the numbering starts at 1 again.
    if (outProcID != nullptr)
        *outProcID = AAX_CSelector(processProcs.size());
    return AAX_SUCCESS;
}

const Field* ComponentDescriptor::Find(FieldKind kind) const noexcept
{
    // Returns the first field of that kind in the order of adding. The pointer leads into the
    // vector, so adding a field or clearing may invalidate it.
    for (const Field& field : fields)
        if (field.kind == kind)
            return &field;
    return nullptr;
}

std::vector<const Field*> ComponentDescriptor::FindAll(FieldKind kind) const
{
    // Keeps the order of adding; the pointers are valid no longer than those from Find.
    std::vector<const Field*> found;
    for (const Field& field : fields)
        if (field.kind == kind)
            found.push_back(&field);
    return found;
}

AAX_IComponentDescriptor* EffectDescriptor::NewComponentDescriptor()
{
    // With this flag set the plug-in gets null and nothing is created.
    if (refuseComponentDescriptors)
        return nullptr;
    mComponentDescriptors.push_back(std::make_unique<ComponentDescriptor>());
    return mComponentDescriptors.back().get();
}

// The descriptor is copied as it is now, so one descriptor can be cleared and
// described again for the next component.
AAX_Result EffectDescriptor::AddComponent(AAX_IComponentDescriptor* componentDescriptor)
{
    const auto* component = dynamic_cast<const ComponentDescriptor*>(componentDescriptor);
    // The cast gives null both for a null argument and for a descriptor of another class.
    if (component == nullptr)
        return AAX_ERROR_NULL_COMPONENT;
    auto copy = std::make_unique<ComponentDescriptor>();
    copy->fields = component->fields;
    // The copied callbacks still point to the property maps of the source descriptor, so that one
    // must live on; those from NewComponentDescriptor stay in this effect's list.
    copy->processProcs = component->processProcs;
    // This list only refers to the copy, which the next line hands to its owner. The pointer has
    // to be taken before the move empties the unique_ptr.
    components.push_back(copy.get());
    mComponentDescriptors.push_back(std::move(copy));
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddName(const char* name)
{
    if (name == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    names.emplace_back(name);
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddCategory(uint32_t category)
{
    categories.push_back(category);
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddCategoryBypassParameter(uint32_t category, AAX_CParamID)
{
    // Only the category is recorded; the bypass parameter's ID is dropped.
    return AddCategory(category);
}

AAX_Result EffectDescriptor::AddProcPtr(void* procPtr, AAX_CProcPtrID procID)
{
    if (procPtr == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // An ID added twice is kept twice, and ProcPtr returns the first.
    procPtrs.emplace_back(procID, procPtr);
    return AAX_SUCCESS;
}

AAXCreateObjectProc EffectDescriptor::ProcPtr(AAX_CProcPtrID procID) const noexcept
{
    // The pointer was stored without its type, so ask only for IDs whose procedure creates an
    // object.
    for (const auto& [id, proc] : procPtrs)
        if (id == procID)
            return reinterpret_cast<AAXCreateObjectProc>(proc);
    return nullptr;
}

AAX_IPropertyMap* EffectDescriptor::NewPropertyMap()
{
    mMaps.push_back(std::make_unique<PropertyMap>());
    return mMaps.back().get();
}

AAX_Result EffectDescriptor::SetProperties(AAX_IPropertyMap* map)
{
    // A null or foreign map returns the error and also drops the map set before.
    properties = dynamic_cast<const PropertyMap*>(map);
    return properties != nullptr ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

AAX_IEffectDescriptor* Collection::NewDescriptor()
{
    if (refuseDescriptors)
        return nullptr;
    mDescriptors.push_back(std::make_unique<EffectDescriptor>());
    return mDescriptors.back().get();
}

AAX_Result Collection::AddEffect(const char* effectID, AAX_IEffectDescriptor* effectDescriptor)
{
    const auto* descriptor = dynamic_cast<const EffectDescriptor*>(effectDescriptor);
    // The null test must precede FindEffect, which builds a string from the ID.
    if (effectID == nullptr || descriptor == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // The first effect with an ID stays registered; a second one is refused.
    if (FindEffect(effectID) != nullptr)
        return AAX_ERROR_DUPLICATE_EFFECT_ID;
    // Refers to the descriptor itself, so changes made to it after this call are seen, unlike
    // those to a component after AddComponent.
    effects.push_back({effectID, descriptor});
    return AAX_SUCCESS;
}

const EffectDescriptor* Collection::FindEffect(const std::string& id) const noexcept
{
    for (const Effect& effect : effects)
        if (effect.id == id)
            return effect.descriptor;
    return nullptr;
}

AAX_Result Collection::SetManufacturerName(const char* manufacturerName)
{
    // The parameter hides the member, hence "this". Null counts as an empty name here, while
    // AddPackageName refuses it.
    this->manufacturerName = manufacturerName != nullptr ? manufacturerName : "";
    return AAX_SUCCESS;
}

AAX_Result Collection::AddPackageName(const char* packageName)
{
    if (packageName == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    packageNames.emplace_back(packageName);
    return AAX_SUCCESS;
}

AAX_Result Collection::SetPackageVersion(uint32_t version)
{
    packageVersion = version;
    return AAX_SUCCESS;
}

AAX_IPropertyMap* Collection::NewPropertyMap()
{
    mMaps.push_back(std::make_unique<PropertyMap>());
    return mMaps.back().get();
}

AAX_Result Collection::SetProperties(AAX_IPropertyMap* map)
{
    properties = dynamic_cast<const PropertyMap*>(map);
    return properties != nullptr ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

ACFRESULT PluginDefinition::QueryInterface(const acfIID& iid, void** out)
{
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    // IACFUnknown is the one interface on offer; for others the caller gets null in out along with
    // the error.
    if (iid != IID_IACFUnknown)
        return ACF_E_NOINTERFACE;
    *out = static_cast<IACFUnknown*>(this);
    // The pointer handed out carries its own reference, which the caller gives back with Release.
    AddRef();
    return ACF_OK;
}

acfUInt32 PluginDefinition::AddRef()
{
    return ++mReferences;
}

acfUInt32 PluginDefinition::Release()
{
    // Kept in a local because the member is gone after the delete. The object deletes itself, so
    // it must have been made with new.
    const acfUInt32 left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}
} // namespace AAXHost
