# Included from app/curbster/CMakeLists.txt. `cmake --install BUILD --prefix P`
# lays the game out as a desktop game: P/bin/curbster finds its content in
# P/share/curbster/content (content/ContentFolder.cpp keeps the two in step),
# with a menu entry and an icon. `cpack -G DEB` in BUILD makes it a Debian
# package installed under /usr.

install(TARGETS curbster RUNTIME DESTINATION bin)
# Everything a designer edits, without the code builders beside it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/curbster/content
        PATTERN "*.cpp" EXCLUDE PATTERN "*.h" EXCLUDE PATTERN "CMakeLists.txt" EXCLUDE PATTERN "*.cmake" EXCLUDE
        PATTERN "icons" EXCLUDE)
# The tutorial's spoken clips, made by the build (content/speech/Speech.cmake).
install(DIRECTORY ${CMAKE_BINARY_DIR}/speech/ DESTINATION share/curbster/content/speech
        FILES_MATCHING PATTERN "tutorial_*.wav" PATTERN "raw" EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/curbster.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/curbster.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME curbster)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Curbster developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D driving game: parking courses, ring levels and a car showroom")
set(CPACK_PACKAGE_CONTACT "Curbster developers <curbster@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the executable links (SDL2, GL, Bullet, SQLite, libpng, ...)
# come from dpkg-shlibdeps; what it opens at run time is named here: the UI
# font, Mesa's drivers (software GL for off-screen runs) and the link opener.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl1, xdg-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
