#pragma once

#include <cstdint>
#include <memory>

#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YEqualizerProcessor.h"

struct YStoreContext;

// Shapes a side-chain signal before a level follower measures it: a fixed
// psycho-acoustic prefilter, an adjustable low-pass and high-pass, a six-band
// equaliser and a three-phase all-pass network that turns the signal into a
// smooth envelope. One stage serves up to eight channels, each with its own
// ChannelState.
//
// Threads: the settings fields, SetSampleRate, SetupSideChainFilters,
// UpdateEqualizer and StoreSettings belong to the thread that changes the
// owner's settings; Process, ReleaseChannel and ResetSideChainChannel run on
// the audio thread and allocate nothing. The owner's processing lock keeps
// the two apart; the stage has no lock of its own.
class YDynamicsProcessorSideChain
{
public:
    static constexpr int32_t kPrefilterSections = 4;
    static constexpr int32_t kAllPassSections = 8;

    // The filter states of one channel; they all exist from construction.
    struct ChannelState
    {
        ChannelState();

        YAudioFilters::FilterState lowPass;
        YAudioFilters::FilterState highPass;
        YEqualizerChannelState equalizer;
        YAudioFilters::FilterState prefilter[kPrefilterSections];
        YAudioFilters::FilterState allPass[kAllPassSections];
    };

    YDynamicsProcessorSideChain();
    YDynamicsProcessorSideChain(const YDynamicsProcessorSideChain&) = delete;
    YDynamicsProcessorSideChain& operator=(const YDynamicsProcessorSideChain&) = delete;

    // The settings fields back to their defaults.
    void InitSideChainSettings() noexcept;

    // The side-chain equaliser. Its bands belong to the settings thread; its
    // sections reach processing as YEqualizerProcessor publishes them. They
    // are made when the equaliser is first switched on by a loaded state or
    // first edited (PrepareEqualizer); until then a switched-on equaliser
    // is left out of the chain.
    YEqualizerProcessor& GetEqualizer() noexcept { return equalizer_; }
    const YEqualizerProcessor& GetEqualizer() const noexcept { return equalizer_; }
    // Makes the equaliser's sections for the current rate (the settings
    // thread, never the audio thread: it allocates; nothing when made).
    void PrepareEqualizer() { equalizer_.PrepareSections(); }

    // Stores the rate and designs the prefilter and the all-pass network
    // (unless they have that rate) and the equaliser for it.
    void SetSampleRate(double rate);
    // Stores the rate and designs the low-pass and high-pass from the settings.
    void SetupSideChainFilters(double rate);
    // Every filter of the channel starts again from silence.
    void ReleaseChannel(ChannelState& channel);
    // A per-channel hook owners call after SetupSideChainFilters.
    void ResetSideChainChannel(ChannelState&) noexcept {}
    // Rebuilds the equaliser's sections (after its settings were loaded).
    void UpdateEqualizer();

    // Whether any step would run; owners skip the stage when not.
    bool IsFiltering() const noexcept;
    bool IsLowPassActive() const noexcept { return lowPassActive_; }
    bool IsHighPassActive() const noexcept { return highPassActive_; }

    // Filters one channel's block into output (input may be output).
    void Process(ChannelState& channel, const float* input, float* output, int32_t count);

    // Exchanges the settings keys and the equaliser's "SideChainEq" child
    // with the context's item; a load that switches the equaliser on makes
    // its sections.
    void StoreSettings(const YStoreContext& context);

    const YAudioFilters::Filter<double>& GetLowPass() const noexcept { return lowPass_; }
    const YAudioFilters::Filter<double>& GetHighPass() const noexcept { return highPass_; }
    const YAudioFilters::Filter<double>* GetPrefilter() const noexcept { return prefilter_; }
    const YAudioFilters::Filter<double>* GetAllPassNetwork() const noexcept { return allPass_; }

    // Settings.
    bool EnabledSideChain = false;     // the low- and high-pass may run
    double SideChainMinF = 20.0;       // high-pass edge, Hz; 20 (within 1) is off
    double SideChainMaxF = 20000.0;    // low-pass edge, Hz; 20000 (within 1) is off
    double SideChainResonance = 0.707; // Q of the low-pass
    double SideChainMaxQ = 0.5;        // Q of the high-pass
    bool DynamicsPsychoAcousticPrefiltering = false;
    bool ThreePhaseFiltering = false;
    bool SideChainEqEnabled = false;

private:
    // The three-phase step works in pieces of this length, through two
    // chains on the stack, so a side chain that never runs it keeps none.
    static constexpr int32_t kPieceLength = 256;

    void DesignThreePhaseAllpass();
    void RunThreePhaseAllpass(ChannelState& channel, const float* input, float* output, int32_t count);
    bool IsEqualizing() const noexcept { return SideChainEqEnabled && equalizer_.HasSections(); }

    YEqualizerProcessor equalizer_{YEqualizerProcessor::Sections::WhenPrepared};
    double sampleRate_ = 44100.0;
    double designedRate_ = 0.0; // the rate of the prefilter and all-pass designs
    YAudioFilters::Filter<double> lowPass_;
    YAudioFilters::Filter<double> highPass_;
    bool lowPassActive_ = false;
    bool highPassActive_ = false;
    YAudioFilters::Filter<double> prefilter_[kPrefilterSections];
    YAudioFilters::Filter<double> allPass_[kAllPassSections];
};
