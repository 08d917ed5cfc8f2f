# Files the validator must name precisely, through the real binary: ones the
# game never reads (leading zeros, a number past any int), a NUL byte with
# more after it, a coordinate far outside any level and a level number too
# large for any integer. Each gets its own message; the run exits non-zero.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(good "{\"level\": 7, \"start\": {\"position\": [0, 0.8, -12]}, \"bay\": {\"position\": [0, 0, 10]}, \"solution\": [[0, -12], [0, 10]]}")
file(WRITE ${WORK}/level_007.json "${good}")
file(WRITE ${WORK}/level_99999999999.json "${good}")
file(WRITE ${WORK}/level_1.json "{\"level\": 1, \"start\": {\"position\": [1e38, 0.8, -12]}, \"bay\": {\"position\": [0, 0, 10]}, \"solution\": [[0, -12], [0, 10]]}")
file(WRITE ${WORK}/level_3.json "{\"level\": 99999999999999999999, \"start\": {\"position\": [0, 0.8, -12]}, \"bay\": {\"position\": [0, 0, 10]}, \"solution\": [[0, -12], [0, 10]]}")
# CMake strings cannot hold a NUL byte: write the file with one through a hex dump.
string(REPLACE "7" "2" good2 "${good}")
file(WRITE ${WORK}/nul.hex "${good2}")
file(READ ${WORK}/nul.hex hex HEX)
file(REMOVE ${WORK}/nul.hex)
string(APPEND hex "00" "7b7d")  # NUL, then "{}"
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
execute_process(COMMAND printf "${escaped}" OUTPUT_FILE ${WORK}/level_2.json)

execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0 OR NOT rc EQUAL 1)
  message(FATAL_ERROR "the validator should fail with status 1, not ${rc}")
endif()
foreach(expected
    "level_007.json: the game never reads this file; it reads level_0.json to level_39.json, without leading zeros"
    "level_99999999999.json: the game never reads this file"
    "level 1: [^\n]*level_1.json: start.position\\[0\\]: must be within 10000 m of the level's origin, not 1e\\+38"
    "level 2: [^\n]*level_2.json: holds a NUL byte at line 1"
    "level 3: [^\n]*level_3.json: level: must be between 0 and 39, not 1e\\+20"
    "5 level file\\(s\\), 5 with problems")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "missing from the validator's report: ${expected}")
  endif()
endforeach()
