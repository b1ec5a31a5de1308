# The fuzz build (VORLET_SANITIZE=fuzz, clang): every library instrumented for libFuzzer under the
# address and undefined-behaviour sanitizers, and the fuzz targets of tests/fuzz on top. The
# targets are added once the whole tree is known, because they rebuild the libraries from copies
# of their sources (see tests/fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz build needs clang (libFuzzer); CMAKE_CXX_COMPILER is ${CMAKE_CXX_COMPILER}")
endif()
target_compile_options(vorlet_options INTERFACE
  -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_link_options(vorlet_options INTERFACE -fsanitize=address,undefined)
# GCC's -Wall is the project's warning set; clang's reading of overloads hidden on purpose (a
# handler of one signature overriding, another added) is not a fault the fuzz build looks for.
target_compile_options(vorlet_options INTERFACE -Wno-overloaded-virtual)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL include ${PROJECT_SOURCE_DIR}/tests/fuzz/Fuzzers.cmake)
