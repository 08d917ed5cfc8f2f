# The UI painter on a real OpenGL context from SDL's off-screen driver.
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
add_executable(test_platform_ui_paint ${CMAKE_CURRENT_LIST_DIR}/UiPaintTest.cpp)
target_include_directories(test_platform_ui_paint PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(test_platform_ui_paint PRIVATE ${CURB_WARNINGS})
target_link_libraries(test_platform_ui_paint PRIVATE curb_ui_paint SDL2::SDL2 OpenGL::GL GTest::gtest_main)
gtest_discover_tests(test_platform_ui_paint DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
