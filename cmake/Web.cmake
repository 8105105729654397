# The web build: the same project configured with emcmake (scripts/web-build, make web). Debian's emscripten, no
# downloadable ports; the libraries it has no built-in for come from cmake/WebDependencies.cmake.

# Every emcc call, also from a later plain `cmake --build build-web`, uses the build tree's writable copy of
# emscripten's cache (scripts/web-env) and finds Debian's node modules.
set(MAW_WEB_EM_CACHE "${CMAKE_BINARY_DIR}/emcache" CACHE PATH "The web build's emscripten cache")
set(_maw_web_env env "EM_CACHE=${MAW_WEB_EM_CACHE}" "EM_FROZEN_CACHE=" "NODE_PATH=/usr/share/nodejs")
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER ${_maw_web_env})
  set(CMAKE_${lang}_LINKER_LAUNCHER ${_maw_web_env})
endforeach()

# Libraries whose component classes register themselves are linked whole (maw_link_whole, maw_all): wasm-ld
# knows the flag, CMake's Emscripten platform does not declare it.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Standard headers that Debian's emscripten's libc++ lacks (web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# The engine's timed sequences hand control from one coroutine to the next (symmetric transfer), which clang
# compiles to WebAssembly tail calls: Chrome 112, Firefox 121 and Safari 18.2 have them.
option(MAW_WEB_TAIL_CALL "Compile with WebAssembly tail calls (needed by the engine's coroutines)" ON)
if(MAW_WEB_TAIL_CALL)
  # Only the coroutines' own hand-offs (the must-tail calls clang emits for them) become tail calls. clang 14
  # also turns ordinary calls into tail calls, and one that passes a struct by value (engine::Vector3) then hands
  # the callee a copy in a stack frame already given up: the physics queries read a wrong centre.
  add_compile_options(-mtail-call -fno-optimize-sibling-calls)
  add_link_options(-mtail-call)
endif()

# The game reports load errors with exceptions: WebAssembly's own (Chrome 95, Firefox 100, Safari 15.2, all older
# than the tail calls above) or emscripten's JavaScript-based catching, which runs anywhere but makes every call
# that may throw go out through JavaScript.
set(MAW_WEB_EXCEPTIONS "wasm" CACHE STRING "How C++ exceptions are compiled: wasm (native) or js")
set_property(CACHE MAW_WEB_EXCEPTIONS PROPERTY STRINGS wasm js)
if(MAW_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
else()
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

# Desktop-only sources, left out of the web build: each has a web counterpart behind the same interface.
set(MAW_WEB_DESKTOP_ONLY "/src/platform/CurlWebClient\\.cpp$")
if(MAW_EXCLUDE)
  set(MAW_EXCLUDE "(${MAW_EXCLUDE})|${MAW_WEB_DESKTOP_ONLY}")
else()
  set(MAW_EXCLUDE "${MAW_WEB_DESKTOP_ONLY}")
endif()

# Content inside the page's file system, where the data package (web/CMakeLists.txt) puts it.
set(MAW_ASSETS_DIR "/assets")
set(MAW_STREAMING_DIR "/StreamingAssets")

# Link settings of a program that runs in the page: WebGL 2 only, OpenAL (Web Audio), fetch, IndexedDB-backed
# files, a heap that grows, and an exit code the page reports ("exit N").
function(maw_web_program target)
  target_link_options(${target} PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
                      -sFETCH=1 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lopenal -lidbfs.js
                      "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS]"
                      "--js-library=${CMAKE_SOURCE_DIR}/web/lib/maw_web.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/lib/maw_web.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
