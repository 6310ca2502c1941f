// The product the Solvimbra modules carry: the stereo widener, its names and
// version, its module class and its editor.
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "effect/SolvimbraModule.h"
#include "plugin/formats/shared/YPluginProduct.h"
#include "plugin/product/SolvimbraAdapterFactory.h"
#include "plugin/product/SolvimbraEditor.h"

// Hands out a reference to the one description, so callers share it and must not expect a copy of
// their own.
const YPluginProductDescription& GetPluginProduct() noexcept
{
    // A compile-time constant: no first call has to build it, and the reference stays valid for as
    // long as the library is loaded. Entries are matched by position, so a text put in its
    // neighbour's place changes the product's data without any name to show it. The last three are
    // addresses of functions, which run only when somebody calls them.
    static constexpr YPluginProductDescription kSolvimbra{"Solvimbra",
                                                          "TarovineStudios",
                                                          "8.10",
                                                          0x80A00,
                                                          "https://www.tarovinestudios.com/products/solvimbra",
                                                          "support@tarovinestudios.com",
                                                          SolvimbraAudioEffectPluginInterface,
                                                          CreateProductModuleWithEditor,
                                                          InstallProductEditor,
                                                          SolvimbraAdapterFactory::Get};
    return kSolvimbra;
}
