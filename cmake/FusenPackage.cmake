# The Debian package of the program, made by CPack's DEB generator from the install rules
# (scripts/build-deb.sh). dpkg-shlibdeps finds the libraries' packages; the rest is named here.
set(FUSEN_PACKAGE_MAINTAINER "fusenban maintainers <maintainers@users.noreply.c-seed-f4985d82.example>"
    CACHE STRING "Maintainer field of the Debian package")

# What Debian wants beside every package: the copyright and the changelog, compressed.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(fusen_package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME fusenban)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fusenban)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "fusenban maintainers")
set(CPACK_PACKAGE_CONTACT ${FUSEN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sticky memos on the desktop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ﾌｾﾝﾊﾞﾝ (fusenban) keeps up to 30 short memos on the desktop as small borderless\n"
    "coloured windows, with a small control bar that shows a clock in a format of\n"
    "your own. A memo may hold dates in braces, shown as the days left or passed.\n"
    "Memos can be dragged, fixed, arranged, hidden for a moment, copied and deleted\n"
    "with a deletion log. Texts are kept in Shift-JIS.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's X11 platform and the Japanese fonts
# the memos are drawn in (IPA first, as the font mapping prefers them; Noto CJK also serves).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk, fonts-ipafont-mincho | fonts-noto-cjk")
# Qt's Japanese texts for the standard buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
