# The shipped levels pass the checker, and --map draws every one of them:
# forty PNG pictures, each a real image of some size (a blank or failed
# drawing is a few hundred bytes at most).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CHECK} --map ${WORK} ${LEVELS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "levelcheck failed (${rc}):\n${out}\n${err}")
endif()
foreach(n RANGE 0 39)
  set(png ${WORK}/level_${n}.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "no map for level ${n}:\n${out}")
  endif()
  file(SIZE ${png} size)
  file(READ ${png} magic LIMIT 8 HEX)
  if(NOT magic STREQUAL "89504e470d0a1a0a" OR size LESS 2000)
    message(FATAL_ERROR "level ${n}: ${png} is not a drawn PNG (${size} bytes, starts ${magic})")
  endif()
endforeach()
