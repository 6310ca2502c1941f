# Loadable plug-in modules as Linux hosts find them.
#
# y_add_plugin_module(<target> FORMAT vst3|vst2 [BUNDLE_NAME <name>]
#                     [OUTPUT_DIRECTORY <dir>] SOURCES ... DEPS ...)
#
# Builds a shared module from SOURCES, linking DEPS (static libraries) into it,
# with hidden visibility and position-independent code. A linker version script
# exports the format's entry points and nothing else, and every symbol must be
# resolved when the module is linked.
#   vst3: <dir>/<name>.vst3/Contents/x86_64-linux/<name>.so exporting
#         GetPluginFactory, ModuleEntry and ModuleExit;
#   vst2: <dir>/<name>.so exporting VSTPluginMain and main.
# <name> defaults to the target name, <dir> to the current binary folder. The
# target property Y_PLUGIN_PATH holds what a host is given: the bundle folder
# (vst3) or the library (vst2).
set(Y_PLUGIN_EXPORTS_vst3 GetPluginFactory ModuleEntry ModuleExit)
set(Y_PLUGIN_EXPORTS_vst2 VSTPluginMain main)

function(y_add_plugin_module target)
  cmake_parse_arguments(ARG "" "FORMAT;BUNDLE_NAME;OUTPUT_DIRECTORY" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_FORMAT STREQUAL "vst3" AND NOT ARG_FORMAT STREQUAL "vst2")
    message(FATAL_ERROR "y_add_plugin_module(${target}): FORMAT must be vst3 or vst2")
  endif()
  set(name ${target})
  if(ARG_BUNDLE_NAME)
    set(name ${ARG_BUNDLE_NAME})
  endif()
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_OUTPUT_DIRECTORY)
    set(output_dir ${ARG_OUTPUT_DIRECTORY})
  endif()

  if(ARG_FORMAT STREQUAL "vst3")
    set(plugin_path ${output_dir}/${name}.vst3)
    set(library_dir ${plugin_path}/Contents/${CMAKE_SYSTEM_PROCESSOR}-linux)
  else()
    set(library_dir ${output_dir})
    set(plugin_path ${output_dir}/${name}.so)
  endif()

  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map)
  list(JOIN Y_PLUGIN_EXPORTS_${ARG_FORMAT} ";\n    " exported)
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global:\n    ${exported};\n  local:\n    *;\n};\n")

  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
  # Every symbol resolved inside the module, except in clang's sanitizer
  # trees: there the sanitizer's run-time lives in the host program that
  # loads the module, which exports it.
  if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (YSANITIZE_ADDRESS OR YSANITIZE_THREAD)))
    target_link_options(${target} PRIVATE "LINKER:-z,defs")
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${library_dir}
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON
    LINK_DEPENDS ${script}
    Y_PLUGIN_PATH ${plugin_path})
  # The fuzz tree instruments the libraries for sanitizers whose run-time a
  # module linked with -z defs does not carry: no module is built there.
  if(YBUILD_FUZZERS)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()
