# Runs one automation script on a fresh data folder. A script may set up a
# previous run with lines "#! before: OTHER.cbs", played first on the same
# folder (a second start of the game).
# Prices are grouped with the locale's separator: the scripts expect ",",
# so they run in a locale that has it whatever the machine's language is.
set(ENV{LC_ALL} C.UTF-8)
set(ENV{LANG} C.UTF-8)
set(ENV{LC_NUMERIC} C.UTF-8)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/ContentEdits.cmake)
file(STRINGS ${SCRIPT} befores REGEX "^#! before: ")
get_filename_component(dir ${SCRIPT} DIRECTORY)
foreach(line ${befores})
  string(REGEX REPLACE "^#! before: " "" first ${line})
  execute_process(COMMAND ${CURBSTER} --headless --data-dir ${WORK} --script ${dir}/${first}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "set-up script ${first} failed (${rc})")
  endif()
endforeach()
# Lines "#! data-file: NAME | TEXT" put a file into the data folder after any
# set-up scripts, before the script (ads.json: how the ads network behaves).
file(STRINGS ${SCRIPT} datafiles REGEX "^#! data-file: ")
foreach(line ${datafiles})
  if(NOT line MATCHES "^#! data-file: ([^|]+) \\| (.*)$")
    message(FATAL_ERROR "bad data-file line: ${line}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" name)
  file(WRITE ${WORK}/${name} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${CURBSTER} --headless --data-dir ${WORK} --script ${SCRIPT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script failed (${rc})")
endif()
