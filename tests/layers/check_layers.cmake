# Fails when a lower layer includes a higher one:
#   cmake -DSOURCE_DIR=<folder of src> -DQT_HEADERS=<Qt's include root> -P check_layers.cmake
# core/ may use Qt Core only and no header of gui/, cli/ or print/; cli/ may use no header of
# gui/; print/ (the page drawing library) may use Qt Core, Gui and Svg but no window header and
# no header of gui/ or cli/.
cmake_minimum_required(VERSION 3.22)

set(problems "")

# A Qt header named by class (<QWidget>) belongs to the first Qt module folder that holds it.
function(qt_module_of header out)
  set(${out} "" PARENT_SCOPE)
  foreach(module QtCore QtGui QtWidgets QtPrintSupport QtSvg QtTest QtNetwork)
    if(EXISTS "${QT_HEADERS}/${module}/${header}")
      set(${out} ${module} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# allowed_qt: the Qt modules a folder may use.
function(check_folder folder forbidden_local allowed_qt)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      set(bad "")
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        list(FIND forbidden_local "${CMAKE_MATCH_1}" index)
        if(NOT index EQUAL -1)
          set(bad "includes a header of ${CMAKE_MATCH_1}/")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(Qt[A-Za-z]+)/")
        list(FIND allowed_qt "${CMAKE_MATCH_1}" index)
        if(index EQUAL -1)
          set(bad "includes a ${CMAKE_MATCH_1} header")
        endif()
      elseif(line MATCHES "#[ 	]*include[ 	]*<(Q[A-Za-z]+)>")
        set(header "${CMAKE_MATCH_1}")
        qt_module_of("${header}" module)
        list(FIND allowed_qt "${module}" index)
        if(module AND index EQUAL -1)
          set(bad "includes a ${module} header")
        endif()
      endif()
      if(bad)
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        string(APPEND problems "\n  ${rel} ${bad}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${QT_HEADERS}/QtCore/QString")
  message(FATAL_ERROR "Qt's include root not found at '${QT_HEADERS}'")
endif()
check_folder(core "gui;shell;cli;settings;service;print" "QtCore")
check_folder(cli "gui;shell;settings;service" "QtCore")
check_folder(print "gui;shell;cli;settings;service" "QtCore;QtGui;QtSvg")

if(problems)
  message(FATAL_ERROR "Layer rule broken (arrows must point down):${problems}")
endif()
message(STATUS "Layers: core uses Qt Core only, no window or command-line header; cli uses no window header; "
               "print uses Qt Gui at most and no window or command-line header")
