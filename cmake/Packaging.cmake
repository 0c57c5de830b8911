# What an installation holds beside the programs, and the packages CPack makes
# of it: a Debian package and a .tar.gz (cmake --workflow --preset package, or
# make package). The packages take in everything installed, so a program or
# manual page installed by another folder's rules is packed as well.

set(HALCYRA_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/halcyra)

install(FILES doc/halcyra.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES doc/copyright DESTINATION ${HALCYRA_DOCDIR})
install(FILES examples/sample.txt examples/small.txt DESTINATION ${HALCYRA_DOCDIR}/examples)

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME halcyra)
set(CPACK_PACKAGE_VENDOR "The Halcyra developers")
set(CPACK_PACKAGE_CONTACT "The Halcyra developers <maintainers@halcyra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyse the warp graph of an explored Corvantis universe")
set(CPACK_PACKAGE_DESCRIPTION
  "Halcyra reads the database file in which a player of the space-trading game
Corvantis keeps what has been explored of its 1000 sectors and one-way warps,
and answers five questions about that warp graph from a one-letter console
menu: which sectors a border held by force encloses, the dead-end tunnels
and their one-way entrances, how far the universe spreads out around one
sector, where traffic gathers, and the bottlenecks behind every dead end.
The package holds the programs, their manual pages, and a sample universe
with a small example database in /usr/share/doc/halcyra/examples.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
