# A copy of the content folder (CURBSTER_CONTENT) with a vehicle file whose
# top speed is out of range, a cut-off ring course and one numbered for
# another course: the validator must name each with its file and line, still
# drive the good course, and exit non-zero.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/levels-none)
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(READ ${WORK}/content/vehicles.json vehicles)
string(REPLACE "\"topSpeed\": 26" "\"topSpeed\": -26" vehicles "${vehicles}")
file(WRITE ${WORK}/content/vehicles.json "${vehicles}")
file(WRITE ${WORK}/content/rings/ring_2.json "{\"ring\": 2,\n \"rings\": [[0, 0],")
file(WRITE ${WORK}/content/rings/ring_3.json "{\n\"ring\": 4, \"rings\": [[0, 0], [0, 20]]}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env CURBSTER_CONTENT=${WORK}/content ${CHECK} ${WORK}/levels-none
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the validator passed broken content")
endif()
foreach(expected
        "vehicles: vehicles.json:[0-9]+: \"topSpeed\": -26 is outside"
        "ring 1: ok, every ring passed by its autopilot"
        "ring 2: ring_2.json:2: parse error"
        "ring 3: ring_3.json:2: \"ring\": the file is named for course 3 but says 4")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "the validator did not say: ${expected}")
  endif()
endforeach()
