# The fuzzing build (MAW_FUZZ). clang 14 cannot put coverage counters into C++ coroutines ("Cannot represent a
# difference across sections"): sources that define coroutines keep the sanitizers but lose the coverage. None of
# them reads outside input.
function(maw_fuzz_skip_coroutine_coverage)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(src IN LISTS sources)
      file(STRINGS ${src} hits REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
      if(hits)
        set_source_files_properties(${src} DIRECTORY ${dir} PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
      endif()
    endforeach()
  endforeach()
endfunction()
