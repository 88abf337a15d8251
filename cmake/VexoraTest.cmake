# vexora_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>]
#                 [TIMEOUT <seconds>])
# One test executable per test file; its cases are registered with CTest one by one. A window
# test (one whose environment picks a Qt platform) gets a timeout of its own unless one is given:
# a case that fails while a modal box is up would otherwise wait for a click for ever.
set(VEXORA_WINDOW_TEST_TIMEOUT 60)
function(vexora_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT AND "${ARG_ENV}" MATCHES "QT_QPA_PLATFORM=")
    set(ARG_TIMEOUT ${VEXORA_WINDOW_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  if(ARG_ENV OR ARG_TIMEOUT)
    # The environment and timeout are set on the discovered cases by a script that CTest reads
    # after the discovered list. Passed through gtest_discover_tests' PROPERTIES, the list would
    # be split on the way and every entry after the first read as a property name.
    set(properties "")
    if(ARG_ENV)
      string(APPEND properties " ENVIRONMENT [==[${ARG_ENV}]==]")
    endif()
    if(ARG_TIMEOUT)
      string(APPEND properties " TIMEOUT ${ARG_TIMEOUT}")
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${script}
         "if(${name}_TESTS)\n"
         "  set_tests_properties(\${${name}_TESTS} PROPERTIES${properties})\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()
