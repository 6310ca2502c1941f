// The start-up steps of the framework core, the platform services and the
// value types, at their places in the start-up order.
#include "framework/core/YCharFilter.h"
#include "framework/core/YCodePage.h"
#include "framework/core/YEncoding.h"
#include "framework/core/YGlobalSynchronizer.h"
#include "framework/core/YRandomState.h"
#include "framework/module/YBuiltInResources.h"
#include "framework/module/YFrameworkStartup.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/XMLEntitySet.h"
#include "framework/platform/YLock.h"

namespace
{
// Never destroyed: code that runs after the shut-down may still release it.
YLock& FrameworkSynchronizer()
{
    // The pointer is static but the lock is on the heap, so no destructor runs for it at exit.
    static YLock* lock = new YLock;
    return *lock;
}

void RegisterBuiltInPackage()
{
    RegisterBuiltInResources(kBuiltInResourcePackage, kBuiltInResourcePackageSize);
}

// After this GetRegisteredBuiltInResources returns null bytes, and YLoadGlobalResources then
// leaves without loading.
void UnregisterBuiltInPackage()
{
    RegisterBuiltInResources(nullptr, 0);
}

void InstallGlobalSynchronizer()
{
    SetGlobalSynchronizer(&FrameworkSynchronizer());
}

// A synchronizer that a loading module installed meanwhile stays.
void RemoveGlobalSynchronizer()
{
    // Comparing addresses tells whether the framework's own lock is still the installed one.
    if (&GetGlobalSynchronizer() == &FrameworkSynchronizer())
        SetGlobalSynchronizer(nullptr);
}

// The results are ignored: the calls are made so that the filters exist before other code asks for
// them, rather than being built on first use.
void BuildCharacterFilters()
{
    YCharFilter::Float();
    YCharFilter::Integer();
    YCharFilter::IntegerHexa();
    YCharFilter::AlphaStrict();
    YCharFilter::Alpha();
    YCharFilter::Letters();
    YCharFilter::All();
}

void BuildCodecs()
{
    // Every code page gets its codec here, and the second loop below visits the same pages in the
    // registry.
    for (int page = 0; page < kCodePageCount; ++page)
        YEncoding::TableCodec::ForPage(page);
    ReleaseCodecNameMap(); // builds the empty name map; names fill it on first lookup
    YEncoding::UTF8Codec::Instance();
    YEncoding::ASCIICodec::Instance();
    YEncoding::UTF16Codec::Instance();
    for (int page = 0; page < kCodePageCount; ++page)
        GetCodePage(page);
}

void BuildXMLEntities()
{
    XMLEntityList();
}

void SeedRandomStates()
{
    // The 32-bit and the 64-bit state are seeded separately, each from its own clock function.
    g_RandomState32.Set(RandomSeed32FromClock());
    g_RandomState64.Set(RandomSeed64FromClock());
}
} // namespace

// Runs inside the initialiser of the static in FrameworkSequence. Steps must therefore be added
// through the parameter: RegisterStartupStep would enter that initialiser again before it has
// finished.
void AddFrameworkStartupSteps(YStartupSequence& sequence)
{
    using Position = YStartupPosition;
    // Each entry holds its position, a name, the action that builds and the action that tears down
    // in the reverse pass.
    sequence.Add(
        {Position::BuiltInResources, "RegisterBuiltInResources", RegisterBuiltInPackage, UnregisterBuiltInPackage});
    sequence.Add({Position::ModuleLock, "InitFrameworkGlobals", CreateModuleLock, DestroyModuleLock});
    sequence.Add(
        {Position::GlobalSynchronizer, "InitFrameworkGlobals", InstallGlobalSynchronizer, RemoveGlobalSynchronizer});
    sequence.Add(
        {Position::EventProcessor, "InitFrameworkGlobals", CreateGlobalEventProcessor, DestroyGlobalEventProcessor});
    // From here on the steps have a null tear-down, so the shut-down has nothing to call for them.
    // What the codecs and code pages gather in their maps is emptied by the module's destructor
    // instead.
    sequence.Add({Position::CharacterFilters, "InitFrameworkGlobals", BuildCharacterFilters, nullptr});
    sequence.Add({Position::Codecs, "InitFrameworkGlobals", BuildCodecs, nullptr});
    sequence.Add({Position::XMLEntities, "InitFrameworkGlobals", BuildXMLEntities, nullptr});
    sequence.Add({Position::RandomStates, "InitFrameworkGlobals", SeedRandomStates, nullptr});
    sequence.Add({Position::LivePluginCount, "InitFrameworkGlobals", ResetLivePluginInstanceCount, nullptr});
}
