# The web build's libraries and flags, for a configuration under emcmake:
#   emcmake cmake -S . -B build-web -DSKIRMISH_WEB_DEPS=<prefix>
# <prefix>/include and <prefix>/lib hold SDL2, SDL2_image, SDL2_ttf, FreeType, SDL2_mixer and
# JsonCpp built for WebAssembly (scripts/web/build-deps). fmt is header-only, from Debian's
# libfmt-dev. Emscripten's ports stay off: they download, and nothing here may.

set(SKIRMISH_WEB_DEPS "" CACHE PATH "Prefix with include/ and lib/ of the web build's libraries")
set(SKIRMISH_FMT_INCLUDE "/usr/include" CACHE PATH "Folder holding fmt/ (Debian's libfmt-dev)")
set(SKIRMISH_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf (Debian's fonts-dejavu-core)")
if(NOT SKIRMISH_WEB_DEPS)
  message(FATAL_ERROR "SKIRMISH_WEB_DEPS is not set: the prefix of the web build's libraries")
endif()

# The host's /usr/include must not be searched whole (its libc is not the browser's): fmt alone
# is copied beside the build.
set(_fmt_copy ${CMAKE_BINARY_DIR}/web-include)
file(COPY ${SKIRMISH_FMT_INCLUDE}/fmt DESTINATION ${_fmt_copy})
add_library(web::fmt INTERFACE IMPORTED)
target_include_directories(web::fmt SYSTEM INTERFACE ${_fmt_copy})
target_compile_definitions(web::fmt INTERFACE FMT_HEADER_ONLY=1)

add_library(web::jsoncpp INTERFACE IMPORTED)
target_include_directories(web::jsoncpp SYSTEM INTERFACE ${SKIRMISH_WEB_DEPS}/include)

# Every library of the prefix: wasm-ld, like lld, reads archives in any order.
add_library(web::sdl2 INTERFACE IMPORTED)
target_include_directories(web::sdl2 SYSTEM INTERFACE ${SKIRMISH_WEB_DEPS}/include)

# -fexceptions: the game throws and catches (the records' reader). -mtail-call: a routine that
# awaits another hands over to it by a tail call (symmetric transfer), which ASYNCIFY cannot do,
# so the window loop runs on the browser's animation frames instead.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# emcc's JavaScript tools need acorn, which Debian keeps under /usr/share/nodejs.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The page has no system fonts, so it ships the faces, cut down to the characters the game's texts
# use (Latin with its accents, punctuation, arrows and signs; any other shows as a box): DejaVu's
# whole repertoire is 736 kB of the transfer gzipped, the cut faces 96 kB. pyftsubset is Debian's
# fonttools; without it the faces ship whole.
set(SKIRMISH_WEB_GLYPHS "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2190-21FF,U+2212,U+2260-2265,U+FFFD"
    CACHE STRING "The characters the web build's fonts keep")
find_program(SKIRMISH_PYFTSUBSET pyftsubset)
set(SKIRMISH_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
file(MAKE_DIRECTORY ${SKIRMISH_WEB_FONTS})
foreach(_face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${SKIRMISH_WEB_FONT_DIR}/${_face})
    message(FATAL_ERROR "${SKIRMISH_WEB_FONT_DIR}/${_face} is missing (apt-get install fonts-dejavu-core)")
  endif()
  set(_cut 1)
  if(SKIRMISH_PYFTSUBSET)
    # Kerning, hinting, the layout features and the names (with the licence) are kept.
    execute_process(COMMAND ${SKIRMISH_PYFTSUBSET} ${SKIRMISH_WEB_FONT_DIR}/${_face}
                            --output-file=${SKIRMISH_WEB_FONTS}/${_face} --unicodes=${SKIRMISH_WEB_GLYPHS}
                            --layout-features=* --legacy-kern --notdef-outline --name-IDs=* --name-languages=*
                            --name-legacy
                    RESULT_VARIABLE _cut OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT _cut EQUAL 0)
    message(WARNING "${_face} ships whole, ~320 kB more gzipped: no pyftsubset (apt-get install fonttools), or it failed")
    file(COPY ${SKIRMISH_WEB_FONT_DIR}/${_face} DESTINATION ${SKIRMISH_WEB_FONTS})
  endif()
endforeach()

# The browser's program: a page, its script, the WebAssembly and the packaged assets.
function(skirmish_web_program target)
  file(GLOB _libs ${SKIRMISH_WEB_DEPS}/lib/*.a)
  if(NOT _libs)
    message(WARNING "no libraries under ${SKIRMISH_WEB_DEPS}/lib: ${target} compiles but cannot link")
  endif()
  target_link_libraries(${target} PRIVATE ${_libs} web::jsoncpp)
  set(_shell ${CMAKE_SOURCE_DIR}/src/app/web/shell.html)
  target_link_options(${target} PRIVATE
    # MINIFY_HTML=0: 3.1.6 hands htmlmin its options as a list and fails at -O2 and above.
    -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" "SHELL:--shell-file ${_shell}")
  # The faces go where the game looks for shipped ones.
  foreach(_face DejaVuSans.ttf DejaVuSans-Bold.ttf)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${SKIRMISH_WEB_FONTS}/${_face}@/assets/Fonts/${_face}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS ${_shell})
endfunction()

# A Web Worker program of the page (the editor's search): no page, no window; its functions are
# called by name with emscripten_call_worker (the C names after `output`). It reads only the
# resources a battle needs.
function(skirmish_web_worker target output)
  list(TRANSFORM ARGN PREPEND _ OUTPUT_VARIABLE _exports)
  list(APPEND _exports _malloc _free)
  list(JOIN _exports "," _exports)
  file(GLOB _libs ${SKIRMISH_WEB_DEPS}/lib/libjsoncpp*.a)
  target_link_libraries(${target} PRIVATE ${_libs} web::jsoncpp)
  target_link_options(${target} PRIVATE
    -sBUILD_AS_WORKER=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=worker
    -sEXPORTED_FUNCTIONS=${_exports})
  foreach(_folder Configs Scenes Units Characters ColumnVisuals)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/${_folder}@/assets/${_folder}")
  endforeach()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} SUFFIX ".js")
endfunction()
