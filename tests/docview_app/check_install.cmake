# Installs the build into PREFIX and checks that VexoraDemo, its desktop entry and its icon
# are there, and that the entry names the program and the icon.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/VexoraDemo share/applications/vexorademo.desktop
             share/icons/hicolor/32x32/apps/vexorademo.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/vexorademo.desktop entry)
foreach(line "Name=VexoraDemo" "Exec=VexoraDemo %f" "Icon=vexorademo")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
