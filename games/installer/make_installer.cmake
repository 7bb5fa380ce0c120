cmake_minimum_required(VERSION 3.25)
# cmake -DTEMPLATE=... -DPROGRAM=<built demo game> -DOUTPUT=<installer> -DINSTALLER_NAME=...
#       -DGAME_CODE=... -DPROGRAM_PATH=<path below the hall folder, "/"-separated> -P this
# Writes the shell header with the payload's byte offset filled in, then appends the program.
file(READ "${TEMPLATE}" header)
string(REPLACE "@INSTALLER_NAME@" "${INSTALLER_NAME}" header "${header}")
string(REPLACE "@GAME_CODE@" "${GAME_CODE}" header "${header}")
string(REPLACE "@PROGRAM_PATH@" "${PROGRAM_PATH}" header "${header}")
# The offset is written with a fixed width, so writing it does not change the header's length.
string(REPLACE "@PAYLOAD_OFFSET@" "0000000000" probe "${header}")
string(LENGTH "${probe}" header_length)
math(EXPR offset "${header_length} + 1")
string(LENGTH "${offset}" digits)
math(EXPR pad "10 - ${digits}")
string(REPEAT "0" ${pad} zeros)
string(REPLACE "@PAYLOAD_OFFSET@" "${zeros}${offset}" header "${header}")
set(temp "${OUTPUT}.tmp")
file(WRITE "${temp}.head" "${header}")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${temp}.head" "${PROGRAM}"
  OUTPUT_FILE "${temp}" RESULT_VARIABLE failed)
file(REMOVE "${temp}.head")
if(failed)
  message(FATAL_ERROR "could not write ${OUTPUT}")
endif()
file(CHMOD "${temp}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
file(RENAME "${temp}" "${OUTPUT}")
