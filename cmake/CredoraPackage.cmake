# The Debian package (scripts/package.sh): what `cmake --install` puts under the prefix, with the
# dependencies that dpkg-shlibdeps reads off the shared libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME credora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Credora developers <developers@credora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Client accounts, loans and installments of a lending branch office")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The desktop application of one branch office of a small-cash lender: consultant shifts,\n\
client accounts, flat-interest loans, installments and printed documents through a print\n\
preview, with backups and a CSV export on the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Documents are laid out with PT Sans Narrow, dialogs with DejaVu Sans; no linked library brings
# either along.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-paratype")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
