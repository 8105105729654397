# The web build's dependencies (emcmake, see cmake/Web.cmake), under the names the desktop build's
# cmake/Dependencies.cmake gives them, so that the source folders' rules need no web branches. The libraries come
# from scripts/web-thirdparty (Debian's sources compiled for wasm32); emscripten's own libraries (libc, GL, OpenAL,
# fetch, html5) need no target.
set(MAW_WEB_THIRD_PARTY "${CMAKE_BINARY_DIR}/third_party" CACHE PATH
    "Where scripts/web-thirdparty put the web-built libraries (include/, lib/)")
set(_tp "${MAW_WEB_THIRD_PARTY}")
if(NOT EXISTS "${_tp}/lib/libcrypto.a")
  message(FATAL_ERROR "The web-built libraries are missing in ${_tp}: run scripts/web-thirdparty (make web does)")
endif()

# One imported target: static libraries in link order, the include folder its users need.
function(maw_web_library name include)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS ARGN)
    list(APPEND libs "${_tp}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include}"
                        INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

maw_web_library(nlohmann_json::nlohmann_json "${_tp}/include")
maw_web_library(SQLite::SQLite3 "${_tp}/include" sqlite3)
maw_web_library(OpenSSL::Crypto "${_tp}/include" crypto)
maw_web_library(PkgConfig::BULLET "${_tp}/include/bullet" BulletDynamics BulletCollision LinearMath)
maw_web_library(PkgConfig::LIBZIP "${_tp}/include" zip z)
maw_web_library(ZLIB::ZLIB "${_tp}/include" z)
maw_web_library(stb "${_tp}/include/stb" stb)
maw_web_library(imgui "${_tp}/include/imgui" imgui)
# No threads in the page (one main loop); libcurl has no web build: the platform layer's web client replaces it.
maw_web_library(Threads::Threads "")
maw_web_library(CURL::libcurl "")

set(STB_INCLUDE_DIR "${_tp}/include/stb")
set(CLI11_INCLUDE_DIR "${_tp}/include")
set(IMGUI_INCLUDE_DIR "${_tp}/include/imgui")
set(SQLite3_FOUND ON)
set(OpenSSL_FOUND ON)
