# A folder with a cut-off file, a level whose bay is walled off and one
# that places a template the game does not have: the validator must name
# all three and exit non-zero.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/level_0.json "{ \"level\": 0, \"start\": ")
file(WRITE ${WORK}/level_1.json "{\"level\": 1, \"start\": {\"position\": [0, 0.8, -12]}, \"bay\": {\"position\": [0, 0, 10]},
  \"walls\": [{\"position\": [0, 1, 0], \"size\": [20, 2, 0.5]}], \"solution\": [[0, -12], [0, 10]]}")
file(WRITE ${WORK}/level_2.json "{\"level\": 2, \"start\": {\"position\": [0, 0.8, -12]}, \"bay\": {\"position\": [0, 0, 10]},
  \"pieces\": [{\"template\": \"Barier Gate\", \"position\": [0, 0, 0]}], \"solution\": [[0, -12], [0, 10]]}")
execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the validator passed a broken folder")
endif()
if(NOT out MATCHES "level 0: [^\n]*level_0.json: parse error" OR NOT out MATCHES "level 1: the autopilot did not reach the bay"
   OR NOT out MATCHES "level 2: the file did not build: [^\n]*level_2.json: pieces\\[0\\].template: no template named \"Barier Gate\"")
  message(FATAL_ERROR "the validator did not name all three problems")
endif()
