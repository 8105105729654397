# Shared target settings: warnings are errors in our own code, third-party headers come in as system headers.
function(maw_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  # The GCC builds hold the line on warnings; clang's own extra ones must not stop a fuzzing run.
  if(MAW_FUZZ)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# Developers working on one part can leave out others that are mid-change: -DMAW_EXCLUDE="regex" drops matching
# source and test files from the build (empty by default).
set(MAW_EXCLUDE "" CACHE STRING "Regular expression of source paths to leave out of a private build")
function(maw_filter_sources var)
  if(MAW_EXCLUDE)
    list(FILTER ${var} EXCLUDE REGEX "${MAW_EXCLUDE}")
  endif()
  # A layer's web/ folder holds its browser counterparts (emscripten only).
  if(NOT EMSCRIPTEN)
    list(FILTER ${var} EXCLUDE REGEX "/src/[^/]+/web/")
  endif()
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()

# One static library per source folder, built from every .cpp under it.
function(maw_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  maw_filter_sources(sources)
  add_library(${name} STATIC ${sources})
  maw_defaults(${name})
endfunction()

# Unity builds: a target's sources compiled a batch at a time, so the standard library and JSON headers (most of
# every file's compile time) are read once per batch. Files whose file-local names clash with a neighbour's are
# listed in cmake/UnitySkip.cmake and compiled alone.
option(MAW_UNITY "Compile each library in batches of sources (unity build)" ON)
function(maw_unity target)
  if(NOT MAW_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  include(${CMAKE_SOURCE_DIR}/cmake/UnitySkip.cmake)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src IN LISTS sources)
    foreach(skip IN LISTS MAW_UNITY_SKIP)
      if(src MATCHES "/src/${skip}$")
        set_source_files_properties(${src} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# Component classes register themselves from static initialisers, so libraries holding them are linked whole.
function(maw_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# Test programs' own sources at -O1 in optimised builds: a quarter less compile time for code that only drives
# the (fully optimised) libraries; -O1 keeps the flow-based warnings.
function(maw_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
endfunction()

# A generator's library linked into the test program that compares its output with the checked-in content. The
# test programs are declared after the tools, so the link waits until the whole project is read.
function(maw_link_into_tests tests lib)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _maw_link_into_tests ${tests} ${lib})")
endfunction()
function(_maw_link_into_tests tests lib)
  if(TARGET ${tests})
    target_link_libraries(${tests} PRIVATE ${lib})
  endif()
endfunction()
