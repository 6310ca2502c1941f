# Compiler settings shared by every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# Release is -O2 (not CMake's default -O3) so tests and product build alike.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)

# Bit-exact floating point: no contraction into fused multiply-add, no fast-math.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
# Test code is not optimised, unlike the libraries it tests: it runs each
# case once, while its compile time is most of a tree's. It keeps every
# floating-point option above, so its results stay the same bit for bit.
# -O0 compiles a test program in about half the processor time -O1 takes
# (framework_dsp_tests 44 s against 18 s, presets_tests 31 s against 17 s),
# and the programs run no measurably longer: their work runs in the
# libraries. ThreadSanitizer's tree keeps -O1 (below).
set(Y_TEST_COMPILE_OPTIONS -O0)

# LLVM's linker where the machine has it: it links a test program in a third
# of the time the default linker takes (most of all the sanitizer trees'
# programs of a hundred megabytes and more).
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" Y_LINKER_LLD)
if(Y_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# ccache caches compilations that use a precompiled header only when told
# that the header's macros and time macros may be ignored. Paths inside the
# checkout are hashed relative to it, so two clones in different folders
# (a developer's and CI's) share one cache. ccache's check of headers changed
# while a compilation runs stays on: without it, a header edited (or a branch
# merged) during a build is stored as the key of an object compiled from its
# old text, and every later build with the new text gets that stale object.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# The fuzz tree (tools/fuzz.sh) at -O1, as libFuzzer suggests: it compiles
# a third faster than -O2, and a target runs nearly as fast.
if(YBUILD_FUZZERS)
  set(CMAKE_CXX_FLAGS_RELEASE "-O1 -DNDEBUG" CACHE STRING "" FORCE)
  set(CMAKE_C_FLAGS_RELEASE "-O1 -DNDEBUG" CACHE STRING "" FORCE)
endif()

# Line tables are all a report needs to name files and lines. The test code
# stays at -O1, the level the concurrency tests' findings were proven at;
# its nine programs cost little to compile.
if(YSANITIZE_THREAD)
  set(Y_TEST_COMPILE_OPTIONS -O1)
  add_compile_options(-fsanitize=thread -g1)
  add_link_options(-fsanitize=thread)
endif()

# The second run of the whole suite: AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer, every finding fatal. Optimised lightly and with
# line tables only, so that this extra tree stays cheap to build.
if(YSANITIZE_ADDRESS)
  if(YSANITIZE_THREAD)
    message(FATAL_ERROR "YSANITIZE_ADDRESS and YSANITIZE_THREAD exclude each other.")
  endif()
  # -Og compiles a third faster than -O1; the heaviest tests run up to twice
  # as long, which costs the suite less than the build saves (-O0 would
  # triple them).
  set(CMAKE_CXX_FLAGS_RELEASE "-Og -DNDEBUG" CACHE STRING "" FORCE)
  set(CMAKE_C_FLAGS_RELEASE "-Og -DNDEBUG" CACHE STRING "" FORCE)
  # Test code stays unoptimised as above: the work a test does runs mostly in
  # the libraries, which keep -Og, and clang compiles the test code with the
  # sanitizers in about a third of the time -Og takes.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# Compile time. Test programs compile against a precompiled GoogleTest
# header (tests/CMakeLists.txt) and in batches of files (a unity build, so
# names in the unnamed namespaces of one program's test files must differ):
# their files share most of their headers, and a batch parses them once,
# which takes the test programs' compile time to about a quarter. The
# libraries are compiled in batches too, in every tree, of
# YUNITY_LIBRARY_BATCH_SIZE files: small enough that two cores stay busy and
# an edit recompiles a few files, large enough to parse the shared headers
# once per batch. So names at file scope (unnamed namespaces, static
# functions) must differ within a library, and no file may leave a macro
# behind that another file's names meet. The sanitizer trees also compile
# their libraries against precompiled standard headers. YUNITY_BATCH_SIZE
# makes smaller test batches for a developer who edits one test file at a
# time; YUNITY_LIBRARIES=OFF compiles each library file on its own, which
# proves that each one includes what it needs.
if(YSANITIZE_ADDRESS OR YSANITIZE_THREAD)
  set(sanitizer_tree ON)
else()
  set(sanitizer_tree OFF)
endif()
option(YPRECOMPILED_HEADERS "Precompile GoogleTest for the test programs" ON)
option(YPRECOMPILED_LIBRARY_HEADERS "Precompile the standard headers for the libraries" ${sanitizer_tree})
option(YUNITY_TESTS "Compile each test program in batches of files" ON)
set(YUNITY_BATCH_SIZE 0 CACHE STRING "Files in one batch of a unity build (0: all files of a program)")
option(YUNITY_LIBRARIES "Compile the libraries in batches of files" ON)
set(YUNITY_LIBRARY_BATCH_SIZE 8 CACHE STRING "Files in one batch of a library's unity build")

# The standard headers that most library files include. Every library reuses
# this one precompiled header, so they all share its compile options.
if(YPRECOMPILED_LIBRARY_HEADERS)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/y_std_pch.cpp CONTENT "// Owner of the libraries' precompiled header.\n")
  add_library(y_std_pch OBJECT ${PROJECT_BINARY_DIR}/y_std_pch.cpp)
  target_precompile_headers(y_std_pch PRIVATE
    <algorithm> <atomic> <cmath> <cstdint> <cstring> <functional> <memory> <mutex> <string> <utility> <vector>)
endif()

# Layers are enforced by the include path: each target gets an include root of
# its own under the build tree that holds only its own source folder (as a
# link, so includes stay "framework/core/YString.h"). A target sees its own
# headers and those of the targets it links, so an include that reaches up
# the stack fails to build.
set(Y_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# y_expose_folder(<target> <PUBLIC|PRIVATE|INTERFACE> <folder relative to the project>...)
function(y_expose_folder target scope)
  set(root ${Y_INCLUDE_ROOTS}/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# y_unity_library(<target>): compiles a library in batches of files.
function(y_unity_library target)
  if(YUNITY_LIBRARIES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${YUNITY_LIBRARY_BATCH_SIZE})
  endif()
endfunction()

# One static library per source folder; DEPS lists the folders below it.
function(y_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  y_unity_library(${name})
  if(YPRECOMPILED_LIBRARY_HEADERS)
    target_precompile_headers(${name} REUSE_FROM y_std_pch)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  y_expose_folder(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
endfunction()
