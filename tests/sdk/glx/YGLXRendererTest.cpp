/*
 * Checks that the renderer's name alone tells software drawing from a GPU, using a table of names
 * and expected answers.
 */
#include "sdk/glx/YGLXRenderer.h"

#include <gtest/gtest.h>

// The names Mesa's software rasterisers give GL_RENDERER, beside those of
// GPU drivers.
TEST(GLXRenderer, SoftwareRenderersByName)
{
    // The AMD name mentions LLVM yet is hardware, so that word alone cannot decide.
    const struct
    {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoftwareGLRenderer(c.name), c.software) << c.name;
}
