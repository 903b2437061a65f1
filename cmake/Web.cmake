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
  # The page has no system fonts: the faces go where the game looks for shipped ones.
  foreach(_face DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${SKIRMISH_WEB_FONT_DIR}/${_face})
      message(FATAL_ERROR "${SKIRMISH_WEB_FONT_DIR}/${_face} is missing (apt-get install fonts-dejavu-core)")
    endif()
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${SKIRMISH_WEB_FONT_DIR}/${_face}@/assets/Fonts/${_face}")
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
