# Checks that every #include in src/ goes to the file's own layer or one below it, so that no
# layer comes to depend on one above it. One common include root lets every header be found;
# this is what refuses an include that goes upward. Run by the build before anything is compiled
# and again as a test.
#
# Usage: cmake -P check_layers.cmake -- SOURCE_DIR
cmake_minimum_required(VERSION 3.25)

math(EXPR last "${CMAKE_ARGC} - 1")
set(source_dir "${CMAKE_ARGV${last}}")
if(NOT IS_DIRECTORY "${source_dir}/src")
  message(FATAL_ERROR "usage: cmake -P check_layers.cmake -- SOURCE_DIR")
endif()

# Which layer a file belongs to: the first pattern (on its path under src/) that matches.
set(layer_patterns
  "platform/machine\\.h$=machine"
  "platform/terminal/=terminal"
  "platform/headless/=headless"
  "platform/=platform"
  "core/(run_loop|dispatcher)\\.=program"
  "core/main\\.cpp$=main"
  "core/=core"
  "formats/=formats"
  "display/=display"
  "ui/=ui"
  "patterns/=patterns"
  "editor/=editor"
  "files/=files"
  "appearance/=appearance"
  "viewer/main\\.cpp$=viewer_main"
  "viewer/=viewer"
  "lifconv/=lifconv"
  "tools/=tools")

# The layers each layer may include, itself first; the libraries in CMakeLists.txt link the same.
set(allowed_machine machine)
set(allowed_platform platform machine)
set(allowed_terminal terminal platform machine)
set(allowed_headless headless platform machine)
set(allowed_core core platform)
set(allowed_formats formats core platform)
set(allowed_display display core platform)
set(allowed_ui ui display core platform)
set(allowed_patterns patterns ui display core platform)
set(allowed_editor editor formats patterns ui display core platform)
set(allowed_files files formats patterns ui display core platform)
set(allowed_appearance appearance ui display core platform)
set(allowed_program program editor files appearance formats patterns ui display core platform machine)
set(allowed_main main program core terminal platform)
set(allowed_viewer viewer platform machine)
set(allowed_viewer_main viewer terminal)
set(allowed_lifconv lifconv formats core platform)
set(allowed_tools tools files patterns display core platform)

function(layer_of path result)
  foreach(entry ${layer_patterns})
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 pattern)
    list(GET pair 1 layer)
    if(path MATCHES "^${pattern}")
      set(${result} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${source_dir}/src" "${source_dir}/src/*.h" "${source_dir}/src/*.cpp")
set(faults)
foreach(file ${files})
  layer_of("${file}" layer)
  if(NOT layer)
    list(APPEND faults "src/${file}: in no layer (add it to cmake/check_layers.cmake)")
    continue()
  endif()
  file(STRINGS "${source_dir}/src/${file}" includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # beside the file itself
    endif()
    layer_of("${header}" target)
    if(NOT target IN_LIST allowed_${layer})
      list(APPEND faults "src/${file}: ${layer} includes ${header} (${target}), above it or beside it")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
