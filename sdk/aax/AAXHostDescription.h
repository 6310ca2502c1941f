#pragma once

#include "sdk/aax/AAX_Exports.h"
#include "sdk/aax/AAX_ICollection.h"

#include <memory>
#include <string>
#include <vector>

// The host's side of an effect description: a collection, effect and
// component descriptors and property maps that keep everything a plug-in
// describes, in order, for tests to read back.
namespace AAXHost
{
class PropertyMap : public AAX_IPropertyMap
{
public:
    AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const override;
    AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;
    AAX_Result RemoveProperty(AAX_EProperty property) override;

    // The properties in the order they were added (a property added again moves to the end).
    std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> properties;
};

enum class FieldKind
{
    AudioIn,
    AudioOut,
    BufferLength,
    SampleRate,
    SideChainIn,
    DataInPort,
    AuxOutputStem,
    PrivateData,
    MIDINode
};

// One described field of the algorithm context.
struct Field
{
    Field(FieldKind kind, AAX_CFieldIndex index) : kind(kind), index(index) {}

    FieldKind kind;
    AAX_CFieldIndex index;
    uint32_t size = 0;      // data port packet size or private data size
    int32_t portType = 0;   // data port type
    uint32_t options = 0;   // private data options
    int32_t stemFormat = 0; // aux output stem
    std::string name;       // aux output stem or MIDI node
    AAX_EMIDINodeType nodeType = AAX_eMIDINodeType_LocalInput;
    uint32_t channelMask = 0;
};

struct ProcessProc
{
    AAX_CProcessProc process;
    const PropertyMap* properties;
    AAX_CInstanceInitProc instanceInit;
    AAX_CBackgroundProc background;
};

class ComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    AAX_Result Clear() override;
    AAX_Result AddAudioIn(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddSampleRate(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddSideChainIn(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddDataInPort(AAX_CFieldIndex fieldIndex, uint32_t packetSize, AAX_EDataInPortType portType) override;
    AAX_Result AddAuxOutputStem(AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char nameUTF8[]) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex fieldIndex, int32_t dataSize, uint32_t options) override;
    AAX_Result AddMIDINode(AAX_CFieldIndex fieldIndex, AAX_EMIDINodeType nodeType, const char nodeName[],
                           uint32_t channelMask) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc processProc, AAX_IPropertyMap* properties,
                                     AAX_CInstanceInitProc instanceInitProc, AAX_CBackgroundProc backgroundProc,
                                     AAX_CSelector* outProcID) override;
    using AAX_IComponentDescriptor::AddProcessProc_Native;

    // The first field of kind, or null.
    const Field* Find(FieldKind kind) const noexcept;
    std::vector<const Field*> FindAll(FieldKind kind) const;

    std::vector<Field> fields; // in the order described
    std::vector<ProcessProc> processProcs;

private:
    AAX_Result Add(Field field);
    std::vector<std::unique_ptr<PropertyMap>> mMaps;
};

class EffectDescriptor : public AAX_IEffectDescriptor
{
public:
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* componentDescriptor) override;
    AAX_Result AddName(const char* name) override;
    AAX_Result AddCategory(uint32_t category) override;
    AAX_Result AddCategoryBypassParameter(uint32_t category, AAX_CParamID parameterID) override;
    AAX_Result AddProcPtr(void* procPtr, AAX_CProcPtrID procID) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override;

    // The creation routine registered under procID, or null.
    AAXCreateObjectProc ProcPtr(AAX_CProcPtrID procID) const noexcept;

    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::vector<std::pair<AAX_CProcPtrID, void*>> procPtrs;
    std::vector<const ComponentDescriptor*> components; // as added
    const PropertyMap* properties = nullptr;
    // Set by a test: NewComponentDescriptor then gives none.
    bool refuseComponentDescriptors = false;

private:
    std::vector<std::unique_ptr<ComponentDescriptor>> mComponentDescriptors;
    std::vector<std::unique_ptr<PropertyMap>> mMaps;
};

class Collection : public AAX_ICollection
{
public:
    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* effectDescriptor) override;
    AAX_Result SetManufacturerName(const char* manufacturerName) override;
    AAX_Result AddPackageName(const char* packageName) override;
    AAX_Result SetPackageVersion(uint32_t version) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties(AAX_IPropertyMap* properties) override;

    struct Effect
    {
        std::string id;
        const EffectDescriptor* descriptor;
    };
    // The effect added under id, or null.
    const EffectDescriptor* FindEffect(const std::string& id) const noexcept;

    std::vector<Effect> effects;
    std::string manufacturerName;
    std::vector<std::string> packageNames;
    uint32_t packageVersion = 0;
    const PropertyMap* properties = nullptr;
    // Set by a test: NewDescriptor then gives none.
    bool refuseDescriptors = false;

private:
    std::vector<std::unique_ptr<EffectDescriptor>> mDescriptors;
    std::vector<std::unique_ptr<PropertyMap>> mMaps;
};

// What AAXRegisterPlugin hands the host: the collection the plug-in filled
// and the result of its GetEffectDescriptions. Created with one reference.
class PluginDefinition : public IACFPluginDefinition
{
public:
    PluginDefinition() = default;
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;

    Collection collection;
    AAX_Result describeResult = AAX_SUCCESS;

private:
    virtual ~PluginDefinition() = default;
    acfUInt32 mReferences = 1;
};
} // namespace AAXHost
