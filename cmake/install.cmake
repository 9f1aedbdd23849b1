# Install rules and the Debian package: the program, its desktop entry, icons and metainfo.
# The only files the game reads at run time are its two fonts, DejaVu Sans from Debian's
# fonts-dejavu-core and Quicksand Bold from fonts-quicksand (dependencies of the package), so
# nothing is read from the source tree.
include(GNUInstallDirs)

install(TARGETS trilane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/trilane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/trilane.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/trilane.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/trilane.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/icons ${PROJECT_BINARY_DIR}/tools/icons)
foreach(size ${TRILANE_ICON_SIZES})
  install(FILES ${TRILANE_ICON_DIR}/trilane-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME trilane.png)
endforeach()

# The Debian package (`make package`, or `cpack` in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trilane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Trilane developers <trilane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Endless three-lane runner")
set(CPACK_PACKAGE_DESCRIPTION
    "Race down a road or a railway in three lanes: change lane, jump, roll and glide over the
traffic, collect coins and power-ups, unlock characters and upgrades.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY trilane)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The libraries the program links (GLFW, OpenAL, GLES, libc++ runtime...) come from
# dpkg-shlibdeps; what it loads without linking is named here: Mesa's GL drivers, the font and
# libcurl (opened for the first web request).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0, fonts-dejavu-core, fonts-quicksand, libcurl4")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
