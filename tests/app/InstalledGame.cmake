# The game as a player gets it. First `cmake --install` into a scratch
# prefix, then the Debian package from `cpack -G DEB` unpacked into a scratch
# root (dpkg -x): each copy must play the headless demo (boot as a first-time
# player, park level 1) with a scratch data folder, reading the content it
# was installed with, not the source tree's. The package must declare its
# libraries and run-time needs, each one a package this Debian knows.
#   -DBUILD=<binary dir> -DWORK=<scratch dir> -DCPACK=<cpack>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Plays the demo from `root`'s executable; fails unless it parks and reads
# root's own content.
function(play_demo exe content data)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CURBSTER_CONTENT --unset=CURBSTER_LEVELS
                          ${exe} --headless --data-dir ${data} --verbose
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${exe} exited with ${rc}:\n${out}\n${err}")
  endif()
  if(NOT out MATCHES "Parked in the bay: level complete")
    message(FATAL_ERROR "${exe} did not park level 1:\n${out}")
  endif()
  string(FIND "${err}" "Content from ${content}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${exe} did not read its content from ${content}:\n${err}")
  endif()
  if(NOT EXISTS ${data}/prefs.db)
    message(FATAL_ERROR "${exe} kept no progress in ${data}")
  endif()
endfunction()

function(expect_files root)
  foreach(f ${ARGN})
    if(NOT EXISTS ${root}/${f})
      message(FATAL_ERROR "${root} lacks ${f}")
    endif()
  endforeach()
endfunction()

set(installed_files bin/curbster share/applications/curbster.desktop
    share/icons/hicolor/scalable/apps/curbster.svg share/curbster/content/levels/level_1.json
    share/curbster/content/sounds/engine.wav)

# 1. cmake --install to a prefix of our choosing.
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
expect_files(${prefix} ${installed_files})
file(GLOB_RECURSE code RELATIVE ${prefix}/share/curbster/content ${prefix}/share/curbster/content/*.cpp
     ${prefix}/share/curbster/content/*.h)
if(code)
  message(FATAL_ERROR "code builders were installed as content: ${code}")
endif()
play_demo(${prefix}/bin/curbster ${prefix}/share/curbster/content ${WORK}/data-prefix)

# 2. The Debian package.
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK}/package WORKING_DIRECTORY ${BUILD}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${WORK}/package/*.deb)
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}):\n${out}\n${err}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
string(STRIP "${depends}" depends)
message("Depends: ${depends}")
foreach(needed libsdl2 libbullet libsqlite3 libpng fonts-dejavu-core libgl1-mesa-dri)
  string(FIND "${depends}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not declare ${needed}: ${depends}")
  endif()
endforeach()
# Every dependency (one of each "a | b" choice) names a package of this Debian.
string(REPLACE "," ";" groups "${depends}")
foreach(group ${groups})
  string(REPLACE "|" ";" choices "${group}")
  set(known FALSE)
  foreach(choice ${choices})
    string(REGEX REPLACE "\\(.*\\)" "" name "${choice}")
    string(STRIP "${name}" name)
    execute_process(COMMAND dpkg-query -W ${name} RESULT_VARIABLE q OUTPUT_QUIET ERROR_QUIET)
    if(q EQUAL 0)
      set(known TRUE)
    endif()
  endforeach()
  if(NOT known)
    message(FATAL_ERROR "the package depends on '${group}', which this Debian does not have")
  endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND dpkg -x ${deb} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg -x ${deb} failed (${rc})")
endif()
expect_files(${root}/usr ${installed_files})
play_demo(${root}/usr/bin/curbster ${root}/usr/share/curbster/content ${WORK}/data-package)
