# `cpack` in a build folder makes a Debian package of the game, its server and their data.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kindtown)
set(CPACK_PACKAGE_VENDOR "Kind Town")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A bilingual (Arabic and English) life-simulation game for children")
set(CPACK_PACKAGE_DESCRIPTION
    "A child names and dresses a character and lives short days in a small town: buying at the market, saving toward a gift, donating, playing mini-games and quizzes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kind Town developers <kindtown@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the programs link; the fonts, SDL2_mixer (with the audio device)
# and librsvg (for pictures drawn at a size that was not prepared) are opened at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, libsdl2-mixer-2.0-0, librsvg2-2")
include(CPack)
