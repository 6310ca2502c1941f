#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// Places of the process-wide objects in the start-up order. Each library
// registers the steps that build its objects at their place; the sequence
// runs them in this order and tears them down in reverse.
enum class YStartupPosition : int32_t
{
    // The product's own objects.
    EffectAdapterLocks = 100,
    BandColourTable = 110,
    FrequencyAxisConstants = 120,
    // The window system's.
    BuiltInResources = 200,
    // The framework's.
    ModuleLock = 300,
    GlobalSynchronizer = 310,
    EventProcessor = 320,
    CharacterFilters = 330,
    Codecs = 340,
    ReferenceFrequency = 350,
    XMLEntities = 360,
    RandomStates = 370,
    FontFaces = 380,
    CurveConstants = 390,
    GUILoader = 400,
    DocumentationLists = 410,
    PaintLock = 420,
    PianoKeyboard = 430,
    WindowTimerLock = 440,
    LivePluginCount = 450,
};

struct YStartupStep
{
    YStartupPosition position;
    const char* label;  // names the step in failure reports
    void (*init)();     // may be null
    void (*teardown)(); // may be null; must not throw
};

// An ordered list of start-up steps. Run builds in position order
// (registration order within one position), Shutdown tears down what was
// built in reverse. A step that fails is reported under its label and the
// others still run. Any thread; steps run under the sequence's own lock and
// may call back into it.
class YStartupSequence
{
public:
    YStartupSequence() = default;
    YStartupSequence(const YStartupSequence&) = delete;
    YStartupSequence& operator=(const YStartupSequence&) = delete;

    // A step added while the sequence runs is built at once.
    void Add(const YStartupStep& step);
    // Builds every step unless the sequence runs; true when it ran now.
    bool Run();
    // Tears down in reverse; nothing unless the sequence runs.
    void Shutdown() noexcept;
    bool IsRunning() const;

private:
    static void Build(const YStartupStep& step) noexcept;

    mutable std::recursive_mutex mutex_;
    std::vector<YStartupStep> steps_;
    std::vector<YStartupStep> built_; // in the order they were built
    bool running_ = false;
};
