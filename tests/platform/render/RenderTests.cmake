# The render model (no window system) and, in window builds, the renderer
# and window on SDL's off-screen driver (the tests set SDL_VIDEODRIVER=offscreen
# themselves when it is not set).
curb_test(test_render_model ${CMAKE_CURRENT_LIST_DIR}/RenderModelTest.cpp)
target_link_libraries(test_render_model PRIVATE curb_runner curb_render_model)

if(CURB_WINDOW)
  pkg_check_modules(CURB_TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  curb_test(test_render ${CMAKE_CURRENT_LIST_DIR}/RenderSceneTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/WindowInputTest.cpp)
  target_link_libraries(test_render PRIVATE curb_window_game PkgConfig::CURB_TEST_SDL2)
  include(${PROJECT_SOURCE_DIR}/tests/scripts/render_scripts.cmake)
endif()
