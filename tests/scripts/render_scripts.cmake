# Scripts in tests/scripts/window run the real executable WITH its window on
# SDL's off-screen driver (no --headless), each on a fresh data folder that
# is also the working directory, so `screenshot NAME.png` lands there.
# A line "#! expect-png: NAME.png" asks for that file to exist afterwards as a
# plausible picture.
file(GLOB CURB_WINDOW_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scripts/window/*.cbs)
foreach(script ${CURB_WINDOW_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script.window.${name}
           COMMAND ${CMAKE_COMMAND} -DCURBSTER=$<TARGET_FILE:curbster> -DSCRIPT=${script}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/window-script-data/${name}
                   -DCONTENT=${PROJECT_SOURCE_DIR}/content
                   -P ${PROJECT_SOURCE_DIR}/tests/scripts/RunWindowScript.cmake)
endforeach()
