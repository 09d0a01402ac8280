# Puts the sample patterns and the pattern library into the play directory without ever undoing
# what the user did there: a file of the same name (in any case, as DOS names match) is kept, and a
# file that was there once and was deleted since stays deleted. The play directory's
# .kelmar-samples lists the names it has had (the file list never shows dot files). With
# -DRESTORE=ON every file is written again over whatever is there: `make samples`.
#
# Usage: cmake [-DRESTORE=ON] -P play_files.cmake -- PLAY_DIR FILE...
cmake_minimum_required(VERSION 3.25)

set(arguments)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
list(POP_FRONT arguments play_dir)
if(NOT play_dir OR NOT arguments)
  message(FATAL_ERROR "usage: cmake [-DRESTORE=ON] -P play_files.cmake -- PLAY_DIR FILE...")
endif()

set(record ${play_dir}/.kelmar-samples)
set(known)
if(EXISTS ${record})
  file(STRINGS ${record} known)
endif()
file(MAKE_DIRECTORY ${play_dir})
file(GLOB present_names RELATIVE ${play_dir} ${play_dir}/*)
list(TRANSFORM present_names TOUPPER OUTPUT_VARIABLE present)

foreach(source IN LISTS arguments)
  get_filename_component(name ${source} NAME)
  string(TOUPPER ${name} key)
  list(FIND present ${key} index)
  if(index GREATER_EQUAL 0 AND RESTORE)
    list(GET present_names ${index} name)  # over the user's file, not beside it
  endif()
  if(RESTORE OR NOT (index GREATER_EQUAL 0 OR key IN_LIST known))
    file(COPY_FILE ${source} ${play_dir}/${name})
  endif()
  list(APPEND known ${key})
endforeach()

# Rewritten every time: the build takes its date as the moment the play directory was filled.
list(REMOVE_DUPLICATES known)
list(SORT known)
list(JOIN known "\n" text)
file(WRITE ${record} "${text}\n")
