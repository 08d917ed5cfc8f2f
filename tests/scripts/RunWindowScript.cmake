# Runs one automation script through the windowed game on SDL's off-screen
# driver, then checks the screenshots the script promised.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        ${CURBSTER} --data-dir ${WORK} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script failed (${rc})")
endif()
if(err MATCHES "running headless")
  message(FATAL_ERROR "the game fell back to headless instead of opening its window")
endif()
file(STRINGS ${SCRIPT} pngs REGEX "^#! expect-png: ")
foreach(line ${pngs})
  string(REGEX REPLACE "^#! expect-png: " "" png ${line})
  if(NOT EXISTS ${WORK}/${png})
    message(FATAL_ERROR "no screenshot ${png}")
  endif()
  file(READ ${WORK}/${png} head LIMIT 8 HEX)
  file(SIZE ${WORK}/${png} size)
  # A PNG signature, and more than a flat picture compresses to.
  if(NOT head STREQUAL "89504e470d0a1a0a" OR size LESS 20000)
    message(FATAL_ERROR "screenshot ${png} is not a plausible picture (${size} bytes)")
  endif()
endforeach()
