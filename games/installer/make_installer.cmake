cmake_minimum_required(VERSION 3.25)
# cmake -DTEMPLATE=... -DPROGRAM=<built demo game> [-DREPLAY_PROGRAM=<built replay player>]
#       -DREPLAY_NAME=<its file name> -DOUTPUT=<installer> -DINSTALLER_NAME=... -DGAME_CODE=...
#       -DPROGRAM_PATH=<path below the hall folder, "/"-separated> -P this
# Writes the shell header with the payloads' byte offsets and length filled in, then appends the
# game program and the replay player.
file(READ "${TEMPLATE}" header)
string(REPLACE "@INSTALLER_NAME@" "${INSTALLER_NAME}" header "${header}")
string(REPLACE "@GAME_CODE@" "${GAME_CODE}" header "${header}")
string(REPLACE "@PROGRAM_PATH@" "${PROGRAM_PATH}" header "${header}")
string(REPLACE "@REPLAY_NAME@" "${REPLAY_NAME}" header "${header}")
# Numbers are written with a fixed width, so writing them does not change the header's length.
function(fixed_width value out)
  string(LENGTH "${value}" digits)
  math(EXPR pad "10 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(${out} "${zeros}${value}" PARENT_SCOPE)
endfunction()
set(probe "${header}")
foreach(field PAYLOAD_OFFSET PAYLOAD_LENGTH REPLAY_OFFSET)
  string(REPLACE "@${field}@" "0000000000" probe "${probe}")
endforeach()
string(LENGTH "${probe}" header_length)
file(SIZE "${PROGRAM}" program_length)
math(EXPR offset "${header_length} + 1")
math(EXPR replay_offset "${offset} + ${program_length}")
fixed_width(${offset} offset_text)
fixed_width(${program_length} length_text)
fixed_width(${replay_offset} replay_offset_text)
string(REPLACE "@PAYLOAD_OFFSET@" "${offset_text}" header "${header}")
string(REPLACE "@PAYLOAD_LENGTH@" "${length_text}" header "${header}")
string(REPLACE "@REPLAY_OFFSET@" "${replay_offset_text}" header "${header}")
set(temp "${OUTPUT}.tmp")
file(WRITE "${temp}.head" "${header}")
# REPLAY_PROGRAM is optional: the replay player's own installer carries one program only.
execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${temp}.head" "${PROGRAM}" ${REPLAY_PROGRAM}
  OUTPUT_FILE "${temp}" RESULT_VARIABLE failed)
file(REMOVE "${temp}.head")
if(failed)
  message(FATAL_ERROR "could not write ${OUTPUT}")
endif()
file(CHMOD "${temp}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
file(RENAME "${temp}" "${OUTPUT}")
