# Included at the end of the top-level CMakeLists.txt by cmake/VorletFuzz.cmake. The fuzz targets,
# one per reader, built only by the fuzz preset (clang, libFuzzer, address and
# undefined-behaviour sanitizers). See README.md for the corpus, the dictionaries and the runs.

# clang has no -fexec-charset=CP932: every source of the libraries (and of the targets) is
# compiled from a copy in the build tree whose non-ASCII literals are Shift-JIS escapes, so the
# readers see and log the same bytes as in the game. The copies are remade at build time whenever
# a source changes.
add_executable(vorlet_sjis_literals ${CMAKE_CURRENT_LIST_DIR}/ShiftJisLiterals.cpp)
set(_mirror ${PROJECT_BINARY_DIR}/cp932)

file(GLOB_RECURSE _sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/fuzz/*.h ${PROJECT_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp
  ${PROJECT_SOURCE_DIR}/tests/fuzz/Fuzz*.cpp ${PROJECT_SOURCE_DIR}/tests/framework/FakeNameLookup.h)
set(_copies)
foreach(_source IN LISTS _sources)
  get_filename_component(_dir ${_mirror}/${_source} DIRECTORY)
  add_custom_command(
    OUTPUT ${_mirror}/${_source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND vorlet_sjis_literals ${PROJECT_SOURCE_DIR}/${_source} ${_mirror}/${_source}
    DEPENDS ${PROJECT_SOURCE_DIR}/${_source} vorlet_sjis_literals
    VERBATIM)
  list(APPEND _copies ${_mirror}/${_source})
endforeach()
add_custom_target(vorlet_cp932_sources DEPENDS ${_copies})

# The libraries take the copies in place of their sources, and find the copied headers first.
target_include_directories(vorlet_options BEFORE INTERFACE ${_mirror}/src)
foreach(_library platform foundation graphics media framework game)
  get_target_property(_library_sources ${_library} SOURCES)
  get_target_property(_library_dir ${_library} SOURCE_DIR)
  set(_converted)
  foreach(_source IN LISTS _library_sources)
    if(NOT IS_ABSOLUTE ${_source})
      set(_source ${_library_dir}/${_source})
    endif()
    file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${_source})
    if(_relative IN_LIST _sources)
      list(APPEND _converted ${_mirror}/${_relative})
    else()
      list(APPEND _converted ${_source})
    endif()
  endforeach()
  set_property(TARGET ${_library} PROPERTY SOURCES ${_converted})
  add_dependencies(${_library} vorlet_cp932_sources)
endforeach()

add_library(vorlet_fuzz_support STATIC
  ${_mirror}/tests/fuzz/FuzzInput.cpp
  ${_mirror}/tests/fuzz/FuzzGraphics.cpp)
target_link_libraries(vorlet_fuzz_support PUBLIC graphics vorlet_options)
target_compile_definitions(vorlet_fuzz_support PRIVATE VORLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(vorlet_fuzz_support vorlet_cp932_sources)

# vorlet_add_fuzzer(name source library): the target fuzz_<name>; its seeds are corpus/<name>/
# and its dictionary <name>.dict.
set(VORLET_FUZZERS)
function(vorlet_add_fuzzer name source library)
  add_executable(fuzz_${name} ${_mirror}/tests/fuzz/${source})
  target_link_libraries(fuzz_${name} PRIVATE vorlet_fuzz_support ${library} vorlet_options)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_${name} vorlet_cp932_sources)
  set(VORLET_FUZZERS ${VORLET_FUZZERS} fuzz_${name} PARENT_SCOPE)
endfunction()

vorlet_add_fuzzer(line LineReadFuzz.cpp foundation)
vorlet_add_fuzzer(block BlockConfigFuzz.cpp foundation)
vorlet_add_fuzzer(keyword KeywordFileFuzz.cpp foundation)
vorlet_add_fuzzer(sysconfig SystemConfigFuzz.cpp foundation)
vorlet_add_fuzzer(image ImageFuzz.cpp platform)
vorlet_add_fuzzer(xmesh XMeshFuzz.cpp platform)
vorlet_add_fuzzer(dgconfig DGConfigFuzz.cpp graphics)
vorlet_add_fuzzer(l2p L2PSceneFuzz.cpp graphics)
vorlet_add_fuzzer(suf SUFPartsFuzz.cpp graphics)
vorlet_add_fuzzer(chipmap ChipMapFuzz.cpp graphics)
vorlet_add_fuzzer(wav WaveFuzz.cpp media)
vorlet_add_fuzzer(avconfig AVConfigFuzz.cpp media)
vorlet_add_fuzzer(input InputConfigFuzz.cpp media)
vorlet_add_fuzzer(property PropertyFuzz.cpp framework)
vorlet_add_fuzzer(timechart TimeChartFuzz.cpp framework)
vorlet_add_fuzzer(enemap EneMapFuzz.cpp framework)

# What the fuzz preset builds: the targets, nothing else of the tree.
add_custom_target(fuzzers ALL DEPENDS ${VORLET_FUZZERS})
