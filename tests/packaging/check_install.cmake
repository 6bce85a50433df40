# Installs the build in BUILD_DIR into PREFIX (emptied first) and compares the files there
# with the list below.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(expected
  bin/velx
  bin/velx-cli
  lib/udev/rules.d/70-velx-cable.rules
  lib/velx/velx-cli-pages.so
  lib/velx/velx-network.so
  lib/velx/velx-print.so
  share/applications/velx.desktop
  share/icons/hicolor/scalable/apps/velx.svg
  share/metainfo/velx.metainfo.xml
  share/mime/packages/velx-settings.xml
)
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " shown "${installed}")
  message(FATAL_ERROR "installed files differ from the list:\n  ${shown}")
endif()

# The installed command-line program runs from its new place.
execute_process(COMMAND "${PREFIX}/bin/velx-cli" --help RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
string(FIND "${output}" "restore-backup" at)
if(NOT status EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "the installed velx-cli does not run (${status}):\n${output}")
endif()

# Its page-rendering commands find their module in the installed place.
execute_process(COMMAND "${PREFIX}/bin/velx-cli" --ini "${PREFIX}/velx.ini" new "${PREFIX}/a.vel"
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND "${PREFIX}/bin/velx-cli" --ini "${PREFIX}/velx.ini" report "${PREFIX}/a.vel" --pdf
                        "${PREFIX}/a.pdf"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS "${PREFIX}/a.pdf")
  message(FATAL_ERROR "the installed velx-cli does not write a report (${status}):\n${output}")
endif()
file(REMOVE "${PREFIX}/velx.ini" "${PREFIX}/a.vel" "${PREFIX}/a.pdf")

# The desktop file starts the installed program with its icon and opens settings files; the
# file type it names is the one the MIME file defines for *.vel.
file(READ "${PREFIX}/share/applications/velx.desktop" desktop)
file(READ "${PREFIX}/share/mime/packages/velx-settings.xml" mime)
file(READ "${PREFIX}/share/metainfo/velx.metainfo.xml" metainfo)
foreach(line "Exec=velx %f" "Icon=velx" "MimeType=application/x-velx-settings;")
  string(FIND "${desktop}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "velx.desktop lacks \"${line}\"")
  endif()
endforeach()
string(FIND "${mime}" "<mime-type type=\"application/x-velx-settings\">" at_type)
string(FIND "${mime}" "<glob pattern=\"*.vel\"/>" at_glob)
string(FIND "${metainfo}" "<launchable type=\"desktop-id\">velx.desktop</launchable>" at_launch)
if(at_type LESS 0 OR at_glob LESS 0 OR at_launch LESS 0)
  message(FATAL_ERROR "the file type or the metainfo's launchable does not match the desktop file")
endif()
message(STATUS "installed:\n  ${installed}")
