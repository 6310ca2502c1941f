/*
 * Gives names to the numbers that plug-in and host exchange for stem formats, categories,
 * properties, MIDI nodes, data ports and creation routines. The values are spelled out and the
 * underlying types fixed, so adding or removing a name doesn't shift the others. Some enumerations
 * are bit flags that can be combined, while the rest are single choices.
 */
#pragma once

#include "sdk/aax/AAX.h"

// AAX enumerations with their public values (the subset this system uses).

enum AAX_EStemFormat : int32_t
{
    // The second argument is the channel count, for example 6 for 5_1. It isn't unique, as LCRS
    // and Quad both have 4, so the first argument tells such formats apart.
    AAX_eStemFormat_Mono = int32_t(AAX_STEM_FORMAT(0, 1)),
    AAX_eStemFormat_Stereo = int32_t(AAX_STEM_FORMAT(1, 2)),
    AAX_eStemFormat_LCR = int32_t(AAX_STEM_FORMAT(2, 3)),
    AAX_eStemFormat_LCRS = int32_t(AAX_STEM_FORMAT(3, 4)),
    AAX_eStemFormat_Quad = int32_t(AAX_STEM_FORMAT(4, 4)),
    AAX_eStemFormat_5_0 = int32_t(AAX_STEM_FORMAT(5, 5)),
    AAX_eStemFormat_5_1 = int32_t(AAX_STEM_FORMAT(6, 6)),
    AAX_eStemFormat_6_0 = int32_t(AAX_STEM_FORMAT(7, 6)),
    AAX_eStemFormat_6_1 = int32_t(AAX_STEM_FORMAT(8, 7)),
    AAX_eStemFormat_7_0_SDDS = int32_t(AAX_STEM_FORMAT(9, 7)),
    AAX_eStemFormat_7_1_SDDS = int32_t(AAX_STEM_FORMAT(10, 8)),
    AAX_eStemFormat_7_0_DTS = int32_t(AAX_STEM_FORMAT(11, 7)),
    AAX_eStemFormat_7_1_DTS = int32_t(AAX_STEM_FORMAT(12, 8)),
    // Has no channels, and its negative first argument keeps it apart from the real formats, which
    // count up from 0.
    AAX_eStemFormat_None = int32_t(AAX_STEM_FORMAT(-100, 0))
};

// Each category except None is a separate bit, so they can be combined: EQ | Dynamics is 0x3. The
// result of | is an integer and needs a cast to become this type again.
enum AAX_EPlugInCategory : uint32_t
{
    AAX_ePlugInCategory_None = 0x00000000,
    AAX_ePlugInCategory_EQ = 0x00000001,
    AAX_ePlugInCategory_Dynamics = 0x00000002,
    AAX_ePlugInCategory_PitchShift = 0x00000004,
    AAX_ePlugInCategory_Reverb = 0x00000008,
    AAX_ePlugInCategory_Delay = 0x00000010,
    AAX_ePlugInCategory_Modulation = 0x00000020,
    AAX_ePlugInCategory_Harmonic = 0x00000040,
    AAX_ePlugInCategory_NoiseReduction = 0x00000080,
    AAX_ePlugInCategory_Dither = 0x00000100,
    AAX_ePlugInCategory_SoundField = 0x00000200,
    AAX_ePlugInCategory_HWGenerators = 0x00000400,
    AAX_ePlugInCategory_SWGenerators = 0x00000800,
    AAX_ePlugInCategory_WrappedPlugin = 0x00001000
};

// The numbers have gaps, so they serve as keys and not as indexes into an array.
enum AAX_EProperty : int32_t
{
    AAX_eProperty_NoID = 0,
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_PlugInID_TI = 15,
    AAX_eProperty_PlugInID_NoProcessing = 16,
    AAX_eProperty_NativeProcessProc = 36,
    AAX_eProperty_NativeInstanceInitProc = 37,
    AAX_eProperty_NativeBackgroundProc = 38,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_LatencyContribution = 56,
    AAX_eProperty_SampleRate = 58,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_SideChainStemFormat = 61,
    AAX_eProperty_UsesClientGUI = 151,
    AAX_eProperty_Constraint_Location = 300,
    AAX_eProperty_Constraint_Topology = 301,
    AAX_eProperty_Constraint_NeverUnload = 302,
    AAX_eProperty_Constraint_NeverCache = 303,
    AAX_eProperty_Constraint_MultiMonoSupport = 304
};

// AAX_IMIDINode serves both directions: input nodes are read with GetNodeBuffer and output nodes
// are written with PostMIDIPacket.
enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
    AAX_eMIDINodeType_Global = 2,
    AAX_eMIDINodeType_Transport = 3
};

// Single choices, not flags.
enum AAX_EDataInPortType : int32_t
{
    AAX_eDataInPortType_Unbuffered = 0,
    AAX_eDataInPortType_Buffered = 1,
    AAX_eDataInPortType_Incremental = 2
};

// Bit flags: KeepOnReset | External is 3, and DefaultOptions means that neither bit is set.
enum AAX_EPrivateDataOptions : uint32_t
{
    AAX_ePrivateDataOptions_DefaultOptions = 0,
    AAX_ePrivateDataOptions_KeepOnReset = 1u << 0,
    AAX_ePrivateDataOptions_External = 1u << 1
};

// AAX_CParameter starts as Discrete for bool and as Continuous for other types.
enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1
};

// Zero is Unspecified, so a zero-initialised variable names no source.
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3
};

// Blue comes before Green, so these values can't index red, green, blue components.
enum AAX_EHighlightColor : int32_t
{
    AAX_eHighlightColor_Red = 0,
    AAX_eHighlightColor_Blue = 1,
    AAX_eHighlightColor_Green = 2,
    AAX_eHighlightColor_Yellow = 3
};

// Labels a host may ask a GUI for; this system answers none.
enum AAX_EPlugInStrings : int32_t
{
};

// Which creation routine an effect registers (AAX_IEffectDescriptor::AddProcPtr).
enum AAX_CProcPtrID : int32_t
{
    // The numbers 2 and 4 are not used here, so don't loop over the range as if it were
    // contiguous.
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1,
    kAAX_ProcPtrID_Create_HostProcessor = 3,
    kAAX_ProcPtrID_Create_EffectDirectData = 5,
    kAAX_ProcPtrID_Create_TaskAgent = 6,
    kAAX_ProcPtrID_Create_SessionDocumentClient = 7
};
