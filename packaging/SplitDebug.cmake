# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree: the program's debug symbols go to
# <package file name>.debug beside the package, and the staged program is stripped, with a
# debug link naming that file (gdb finds it placed under /usr/lib/debug/.build-id or beside).
# CPack's own -dbgsym package is not used: the CMake of Debian 12 writes its md5sums with the
# staging folder's absolute paths.
set(_program "${CPACK_TEMPORARY_DIRECTORY}/usr/games/skirmish")
if(NOT EXISTS "${_program}")
  message(FATAL_ERROR "SplitDebug: no staged program at ${_program}")
endif()
set(_debug "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}.debug")
foreach(_step "--only-keep-debug;${_program};${_debug}"
              "--strip-unneeded;--remove-section=.comment;--remove-section=.note;${_program}"
              "--add-gnu-debuglink=${_debug};${_program}")
  execute_process(COMMAND objcopy ${_step} RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "SplitDebug: objcopy ${_step}: ${_err}")
  endif()
endforeach()
