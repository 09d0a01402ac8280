# Checks that every #include in src/ goes to the file's own layer or one below it, so that no
# layer comes to depend on one above it. One common include root lets every header be found;
# this is what refuses an include that goes upward. Run by the build before anything is compiled
# and again as a test.
#
# A layer is a folder under src/: a file belongs to the folder it is in, and so does a header it
# includes. The one rule beside the folders: an executable's entry, main.cpp (web_main.cpp for the
# browser page), may also include a backend, since that is where a program picks the one it runs on;
# the page's entry also hands the viewer, a program of its own elsewhere, to its backend.
#
# Usage: cmake -P check_layers.cmake -- SOURCE_DIR
cmake_minimum_required(VERSION 3.25)

math(EXPR last "${CMAKE_ARGC} - 1")
set(source_dir "${CMAKE_ARGV${last}}")
if(NOT IS_DIRECTORY "${source_dir}/src")
  message(FATAL_ERROR "usage: cmake -P check_layers.cmake -- SOURCE_DIR")
endif()

# The folders each folder may include, itself first; the libraries in CMakeLists.txt link the
# same. platform/machine is the machine's wiring (power-on reset, keys arriving): for the
# backends, the top and the viewer, never for the subsystems. A key arriving is a key as
# keyboard.h describes it.
set(allowed_platform/machine platform/machine platform)
set(allowed_platform platform platform/machine)
set(allowed_platform/terminal platform/terminal platform platform/machine)
set(allowed_platform/headless platform/headless platform platform/machine)
set(allowed_platform/web platform/web platform platform/machine)
set(allowed_core core platform)
set(allowed_formats formats core platform)
set(allowed_display display core platform)
set(allowed_ui ui display core platform)
set(allowed_patterns patterns ui display core platform)
set(allowed_editor editor formats patterns ui display core platform)
set(allowed_files files formats patterns ui display core platform)
set(allowed_appearance appearance ui display core platform)
set(allowed_program
    program editor files appearance formats patterns ui display core platform platform/machine)
set(allowed_viewer viewer platform platform/machine)
set(allowed_lifconv lifconv formats core platform)
set(allowed_tools tools files patterns display core platform)

file(GLOB_RECURSE files RELATIVE "${source_dir}/src" "${source_dir}/src/*.h" "${source_dir}/src/*.cpp")
set(faults)
foreach(file ${files})
  get_filename_component(layer "${file}" DIRECTORY)
  if(NOT DEFINED allowed_${layer})
    list(APPEND faults "src/${file}: in no layer (add its folder to cmake/check_layers.cmake)")
    continue()
  endif()
  set(allowed ${allowed_${layer}})
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "main.cpp")
    list(APPEND allowed platform/terminal)
  elseif(name STREQUAL "web_main.cpp")
    list(APPEND allowed platform/web viewer)
  endif()
  file(STRINGS "${source_dir}/src/${file}" includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # beside the file itself
    endif()
    get_filename_component(target "${header}" DIRECTORY)
    if(NOT target IN_LIST allowed)
      list(APPEND faults "src/${file}: ${layer} includes ${header} (${target}), above it or beside it")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
