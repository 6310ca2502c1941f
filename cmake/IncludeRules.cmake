# Includes name a header by its path from the project's root
# ("framework/core/YString.h"), so each target's include root decides what it
# may see. An include that climbs with "../" would step around that rule:
# configuring fails on one.
file(GLOB_RECURSE y_include_rule_sources LIST_DIRECTORIES false
  ${PROJECT_SOURCE_DIR}/sdk/*.h ${PROJECT_SOURCE_DIR}/sdk/*.cpp
  ${PROJECT_SOURCE_DIR}/framework/*.h ${PROJECT_SOURCE_DIR}/framework/*.cpp
  ${PROJECT_SOURCE_DIR}/plugin/*.h ${PROJECT_SOURCE_DIR}/plugin/*.cpp
  ${PROJECT_SOURCE_DIR}/effect/*.h ${PROJECT_SOURCE_DIR}/effect/*.cpp
  ${PROJECT_SOURCE_DIR}/gui/*.h ${PROJECT_SOURCE_DIR}/gui/*.cpp
  ${PROJECT_SOURCE_DIR}/presets/*.h ${PROJECT_SOURCE_DIR}/presets/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
  ${PROJECT_SOURCE_DIR}/bench/*.h ${PROJECT_SOURCE_DIR}/bench/*.cpp
  ${PROJECT_SOURCE_DIR}/fuzz/*.h ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
foreach(y_source IN LISTS y_include_rule_sources)
  file(STRINGS ${y_source} y_climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][.][.]/")
  if(y_climbing)
    file(RELATIVE_PATH y_relative ${PROJECT_SOURCE_DIR} ${y_source})
    message(FATAL_ERROR "${y_relative} includes a path that climbs with \"../\": name the header from the project's root.")
  endif()
endforeach()
