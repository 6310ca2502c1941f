#pragma once

#include "sdk/aax/ACF.h"

// How a plug-in describes its effects to the host during registration: the
// host hands a collection to GetEffectDescriptions, the plug-in fills effect
// descriptors, their processing components and property maps. The host owns
// every descriptor and map it hands out (AAXHostDescription.h plays it).

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() = default;
    // True (and the value) when the property was added.
    virtual AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const = 0;
    virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
    virtual AAX_Result RemoveProperty(AAX_EProperty property) = 0;
};

// One processing component: the fields of its algorithm context, by index,
// and its process callbacks.
class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() = default;
    virtual AAX_Result Clear() = 0;
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddSideChainIn(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex fieldIndex, uint32_t packetSize,
                                     AAX_EDataInPortType portType = AAX_eDataInPortType_Buffered) = 0;
    virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char nameUTF8[]) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex fieldIndex, int32_t dataSize,
                                      uint32_t options = AAX_ePrivateDataOptions_DefaultOptions) = 0;
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex fieldIndex, AAX_EMIDINodeType nodeType, const char nodeName[],
                                   uint32_t channelMask) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc processProc, AAX_IPropertyMap* properties = nullptr,
                                             AAX_CInstanceInitProc instanceInitProc = nullptr,
                                             AAX_CBackgroundProc backgroundProc = nullptr,
                                             AAX_CSelector* outProcID = nullptr) = 0;

    // The same with a typed context.
    template <typename Context>
    AAX_Result AddProcessProc_Native(void (*processProc)(Context* const inInstancesBegin[], const void* inInstancesEnd),
                                     AAX_IPropertyMap* properties = nullptr)
    {
        return AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(processProc), properties);
    }
};

class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() = default;
    // Null when the host has none to give.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* componentDescriptor) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result AddCategoryBypassParameter(uint32_t category, AAX_CParamID parameterID) = 0;
    // procPtr is an AAXCreateObjectProc.
    virtual AAX_Result AddProcPtr(void* procPtr, AAX_CProcPtrID procID) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
};

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() = default;
    // Null when the host has none to give.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* effectDescriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* manufacturerName) = 0;
    virtual AAX_Result AddPackageName(const char* packageName) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
};

// Defined by the plug-in: describes its effects into the host's collection.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
