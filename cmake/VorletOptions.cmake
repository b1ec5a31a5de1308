# Flags every target of the project shares, through the interface target vorlet_options.
add_library(vorlet_options INTERFACE)
target_compile_options(vorlet_options INTERFACE
  -Wall -Wextra
  # Every run of a screen must replay identically: no fused or reassociated float arithmetic.
  -ffp-contract=off
)
# The game's texts are Shift-JIS bytes, like its data files and logs; sources stay UTF-8. The fuzz
# build's compiler has no such option and compiles converted copies of the sources instead.
if(NOT VORLET_SANITIZE STREQUAL "fuzz")
  target_compile_options(vorlet_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=CP932>)
endif()
target_include_directories(vorlet_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(VORLET_WERROR)
  target_compile_options(vorlet_options INTERFACE -Werror)
endif()

if(VORLET_SANITIZE STREQUAL "asan")
  set(_vorlet_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(VORLET_SANITIZE STREQUAL "tsan")
  set(_vorlet_san -fsanitize=thread -fno-omit-frame-pointer)
elseif(VORLET_SANITIZE STREQUAL "fuzz")
  include(${CMAKE_CURRENT_LIST_DIR}/VorletFuzz.cmake)
elseif(NOT VORLET_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VORLET_SANITIZE must be empty, asan, tsan or fuzz")
endif()
if(_vorlet_san)
  target_compile_options(vorlet_options INTERFACE ${_vorlet_san})
  target_link_options(vorlet_options INTERFACE ${_vorlet_san})
endif()

# vorlet_add_library(name sources...): one static library per subsystem folder.
function(vorlet_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC vorlet_options)
endfunction()
