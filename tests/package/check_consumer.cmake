# Builds and runs the consumer project in one of four ways and checks its output:
#   install      cmake --install the build tree into a fresh prefix, then find_package(Vexora)
#   pkgconfig    the same install, then one compiler call with pkg-config --cflags --libs vexora
#   subdirectory the consumer adds the source tree with add_subdirectory
#   shared       as subdirectory with BUILD_SHARED_LIBS=ON, and the libraries export only the
#                interface
# Arguments: MODE, SOURCE_DIR, BUILD_DIR (the tree to install), WORK_DIR, CXX, CXX_FLAGS,
# LINK_FLAGS.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "failed (${result}): ${command}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

set(consumer ${SOURCE_DIR}/tests/package/consumer)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
set(configure ${CMAKE_COMMAND} -G Ninja -S ${consumer} -B ${WORK_DIR}/build
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}" "-DCMAKE_SHARED_LINKER_FLAGS=${LINK_FLAGS}")

if(MODE STREQUAL "install" OR MODE STREQUAL "pkgconfig")
  set(prefix ${WORK_DIR}/prefix)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
  foreach(path include/vexora/regex.h include/vexora/natural_compare.h)
    if(NOT EXISTS ${prefix}/${path})
      message(FATAL_ERROR "not installed: ${path}")
    endif()
  endforeach()
  # Only the public headers sit at the top of include/vexora; the rest is under internal/.
  file(GLOB top RELATIVE ${prefix}/include ${prefix}/include/*)
  if(NOT top STREQUAL "vexora")
    message(FATAL_ERROR "include/ holds more than vexora/: ${top}")
  endif()
  file(GLOB public RELATIVE ${prefix}/include/vexora ${prefix}/include/vexora/*.h)
  list(SORT public)
  if(NOT public STREQUAL "natural_compare.h;regex.h")
    message(FATAL_ERROR "public headers: ${public}")
  endif()
  file(GLOB_RECURSE pc ${prefix}/vexora.pc)
  if(NOT pc)
    message(FATAL_ERROR "vexora.pc not installed")
  endif()
  if(MODE STREQUAL "install")
    # A consumer on a newer standard keeps it: the targets ask for C++20 at least.
    run(${configure} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_STANDARD=23)
    run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
    file(READ ${WORK_DIR}/build/build.ninja flags)
    if(NOT flags MATCHES "-std=(c|gnu)\\+\\+(23|2b)")
      message(FATAL_ERROR "the consumer asked for C++23 and does not build with it")
    endif()
    set(program ${WORK_DIR}/build/consumer)
  else()
    get_filename_component(pc_dir ${pc} DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
    run(pkg-config --cflags --libs vexora)
    separate_arguments(pc_flags UNIX_COMMAND "${output}")
    # The flags choose no standard, which would lower a newer one the caller asks for; the
    # headers need C++20 and say so under an older one.
    if(output MATCHES "-std=")
      message(FATAL_ERROR "pkg-config --cflags vexora chooses a standard: ${output}")
    endif()
    execute_process(COMMAND ${CXX} ${cxx_flags} -std=c++17 -fsyntax-only ${consumer}/consumer.cpp
                            ${pc_flags}
                    RESULT_VARIABLE older ERROR_VARIABLE older_errors OUTPUT_QUIET)
    if(older EQUAL 0 OR NOT older_errors MATCHES "need C\\+\\+20 or newer")
      message(FATAL_ERROR "C++17 was not refused with the headers' message: ${older_errors}")
    endif()
    run(${CXX} ${cxx_flags} -std=c++2b ${consumer}/consumer.cpp -fsyntax-only ${pc_flags})
    set(program ${WORK_DIR}/consumer)
    run(${CXX} ${cxx_flags} -std=c++20 ${consumer}/consumer.cpp -o ${program} ${pc_flags}
        ${link_flags})
  endif()
elseif(MODE STREQUAL "subdirectory" OR MODE STREQUAL "shared")
  set(shared OFF)
  if(MODE STREQUAL "shared")
    set(shared ON)
  endif()
  run(${configure} -DVEXORA_SOURCE_DIR=${SOURCE_DIR} -DBUILD_SHARED_LIBS=${shared})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
  set(program ${WORK_DIR}/build/consumer)
  if(shared)
    set(library ${WORK_DIR}/build/vexora/regex/libvexora_regex.so)
    if(NOT EXISTS ${library})
      message(FATAL_ERROR "no shared engine library: ${library}")
    endif()
    run(nm -D -C --defined-only ${library})
    foreach(wanted "vexora::Regex::Compile" "vexora::MatchRange::begin" "vexora::Diagnose")
      string(FIND "${output}" "${wanted}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "the shared engine does not export ${wanted}")
      endif()
    endforeach()
    foreach(hidden "vexora::SyntaxParser" "vexora::PatternLexer" "vexora::StartFilter")
      string(FIND "${output}" "${hidden}" at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "the shared engine exports ${hidden}")
      endif()
    endforeach()
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()

run(${program})
set(expected
"date 2021-03-04 year 2021 month 03 at 6
date 2022-11-05 year 2022 month 11 at 25
month is group 3 of 3
version v2
version v10
COM02 -> 2
diagnostic at 1: count range reversed: the upper bound is raised to the lower one
diagnostic at 6: group not closed: it ends with the pattern
refused at 1: 1 error
due 2024/05
field [a]
field [b]
field []
field [c]
full 1, year 2024
0 found, stopped 1
")
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the consumer printed:\n${output}\nexpected:\n${expected}")
endif()
