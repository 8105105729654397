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
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()

# One static library per source folder, built from every .cpp under it.
function(maw_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  maw_filter_sources(sources)
  add_library(${name} STATIC ${sources})
  maw_defaults(${name})
endfunction()

# Component classes register themselves from static initialisers, so libraries holding them are linked whole.
function(maw_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
