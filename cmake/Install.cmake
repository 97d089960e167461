# Where the program goes on a Linux desktop, and the Debian package made from it.
# The executables install themselves from their own directories.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/res/selvane.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/io.github.selvane.Selvane.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/hicolor/${size}x${size}/apps/selvane.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_PACKAGE_NAME selvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "Selvane developers <selvane@example.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Selvane keeps a calendar and a clock for Mars: the Mars Sol Date, a date of a
twelve-month Martian calendar and a running Martian clock in one small window,
and selvane-date, the same date and clock in a terminal.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
