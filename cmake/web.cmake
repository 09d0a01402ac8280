# The browser page, built by Emscripten: the program's subsystems over the web backend, linked
# into one script with the wasm inside, and the page written around it (web/make_page.mjs) with
# the font converted on the way. The samples and the library go into the script, for the
# storage to start with.
# Two cuts of the console-setup package's VGA font (u_vga16), which between them hold every PC
# character: Linux console fonts with a Unicode table, comma-separated, the first one asked first.
set(KELMAR_WEB_FONTS
    /usr/share/consolefonts/FullGreek-VGA16.psf.gz,/usr/share/consolefonts/Uni2-VGA16.psf.gz
    CACHE STRING "The 8x16 console fonts (PSF) the page draws with")
string(REPLACE "," ";" web_font_files "${KELMAR_WEB_FONTS}")

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
kelmar_add_layer(kelmar_web SOURCES ${WEB_SOURCES} LINKS kelmar_platform)

add_executable(kelmar src/program/web_main.cpp)
target_link_libraries(kelmar PRIVATE kelmar_program kelmar_viewer kelmar_web kelmar_version)
set_target_properties(kelmar PROPERTIES SUFFIX .js)
# Asyncify turns the program's blocking waits into returns to the browser's event loop; the
# seed files go into the script, the wasm too, so that the page is one file.
set(web_link_options -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=131072 -sALLOW_MEMORY_GROWTH=1
    -sSINGLE_FILE=1 -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576 -lidbfs.js)
set(seed_files ${KELMAR_SAMPLE_FILES} ${KELMAR_LIBRARY_FILES})
foreach(file ${seed_files})
  get_filename_component(name ${file} NAME)
  list(APPEND web_link_options "SHELL:--embed-file ${file}@/seed/${name}")
endforeach()
target_link_options(kelmar PRIVATE ${web_link_options})
set_property(TARGET kelmar APPEND PROPERTY LINK_DEPENDS ${seed_files})
add_dependencies(kelmar kelmar_sample_files kelmar_library)

set(page_inputs ${CMAKE_SOURCE_DIR}/web/make_page.mjs ${CMAKE_SOURCE_DIR}/web/kelmar.html
    ${CMAKE_SOURCE_DIR}/web/screen.js ${CMAKE_SOURCE_DIR}/src/platform/cp437.cpp
    ${web_font_files})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/kelmar.html
  COMMAND ${KELMAR_NODE} ${CMAKE_SOURCE_DIR}/web/make_page.mjs ${CMAKE_SOURCE_DIR}
          ${KELMAR_WEB_FONTS} $<TARGET_FILE:kelmar> ${CMAKE_BINARY_DIR}/kelmar.html
  DEPENDS kelmar ${page_inputs}
  COMMENT "Writing the page kelmar.html"
  VERBATIM)
add_custom_target(kelmar_page ALL DEPENDS ${CMAKE_BINARY_DIR}/kelmar.html)

# The sample maker and lifconv run once, in node, to write the seed files: their wasm is not
# worth the optimiser's time at link.
target_link_options(kelmar_make_samples PRIVATE -O0)
target_link_options(lifconv PRIVATE -O0)
