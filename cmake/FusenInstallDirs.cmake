# Where an installed program keeps its parts. The program finds them relative to its own folder,
# so a staged, relocated or unpacked copy works as well as one in the prefix.
include(GNUInstallDirs)

# The FONT library is the program's own, loaded at run time: a private folder, not the linker's.
set(FUSEN_LIBRARY_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/fusenban)
# Read-only data shipped with the program (the help).
set(FUSEN_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/fusenban)

file(RELATIVE_PATH FUSEN_LIBRARY_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/fusenban)
file(RELATIVE_PATH FUSEN_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/fusenban)
