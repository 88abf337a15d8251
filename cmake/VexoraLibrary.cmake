# vexora_library_settings(<target> <export name>)
# What the engine and the comparison libraries share: the include lines <vexora/...> in the
# tree and installed, C++20, position-independent code, and hidden symbols apart from what
# VEXORA_API marks (regex/base/api.h), so that a shared build exports just the interface.
function(vexora_library_settings target export_name)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vexora/internal>)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_definitions(${target} PRIVATE VEXORA_BUILDING)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    target_compile_definitions(${target} PUBLIC VEXORA_SHARED)
  endif()
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${export_name}
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_compile_options(${target} PRIVATE ${VEXORA_LIBRARY_WARNINGS})
endfunction()

# vexora_install(<target> <public header>)
# Installs a library into the VexoraTargets export set, its public header (include/vexora/<name>)
# into include/vexora, and every header of the tree that the public header includes, directly
# or through others, under include/vexora/internal, where its include lines find them. That
# list is read from the include lines (#include "folder/file.h", relative to the top of the
# tree) when CMake configures, and CMake configures again when one of the headers read changes,
# so the installed headers cannot fall behind what they include. A header that an earlier call
# installed is not installed twice. An include line that names no file of the tree stops the
# configuration, since the installed header would not compile.
function(vexora_install target public)
  install(TARGETS ${target} EXPORT VexoraTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  get_property(installed GLOBAL PROPERTY VEXORA_INSTALLED_HEADERS)
  set(pending ${public})
  set(read)
  while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST read)
      continue()
    endif()
    list(APPEND read ${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${header} OR IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${header})
        message(FATAL_ERROR "${file} includes \"${header}\", which is no file of ${PROJECT_SOURCE_DIR}")
      endif()
      list(APPEND pending ${PROJECT_SOURCE_DIR}/${header})
      if(NOT header IN_LIST installed)
        list(APPEND installed ${header})
        get_filename_component(folder ${header} DIRECTORY)
        install(FILES ${PROJECT_SOURCE_DIR}/${header}
                DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexora/internal/${folder})
      endif()
    endforeach()
  endwhile()
  set_property(GLOBAL PROPERTY VEXORA_INSTALLED_HEADERS ${installed})
  install(FILES ${public} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexora)
endfunction()
