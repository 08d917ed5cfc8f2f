# The README's list of script commands is the runner's own: `curbster
# --help-script` must print exactly the lines of the README's fenced block
# that starts with the `frames` command.
execute_process(COMMAND ${CURBSTER} --help-script OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "curbster --help-script failed (${rc})")
endif()
file(READ ${README} readme)
string(FIND "${readme}" "```\nframes " start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no fenced block of script commands starting with `frames`")
endif()
math(EXPR start "${start} + 4")
string(SUBSTRING "${readme}" ${start} -1 rest)
string(FIND "${rest}" "```" end)
string(SUBSTRING "${rest}" 0 ${end} listed)
if(NOT listed STREQUAL help)
  file(WRITE ${WORK}/help-script.txt "${help}")
  file(WRITE ${WORK}/readme-commands.txt "${listed}")
  message(FATAL_ERROR "the README's script commands differ from `curbster --help-script`:\n"
                      "diff ${WORK}/readme-commands.txt ${WORK}/help-script.txt")
endif()
