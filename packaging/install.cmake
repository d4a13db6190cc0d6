# What `make install` puts where, and the Debian package CPack builds from the
# same rules (`make package`). A user's install goes to ~/.local, a package's to
# /usr.
include(GNUInstallDirs)

set(VELTRANE_DESKTOP_DATA ${PROJECT_SOURCE_DIR}/src/desktop/data)

install(TARGETS veltrane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET veltrane)
  install(TARGETS veltrane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The same files the window writes for its user at every start, so both agree.
install(FILES ${VELTRANE_DESKTOP_DATA}/veltrane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELTRANE_DESKTOP_DATA}/veltrane.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${VELTRANE_DESKTOP_DATA}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Each program's manual page; Debian wants them compressed, with no time stamp inside.
set(VELTRANE_MAN_PAGES veltrane-cli)
if(TARGET veltrane)
  list(APPEND VELTRANE_MAN_PAGES veltrane)
endif()
foreach(program IN LISTS VELTRANE_MAN_PAGES)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${program}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/${program}.1 > ${page}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${program}.1)
  list(APPEND VELTRANE_MAN_PAGE_FILES ${page})
endforeach()
add_custom_target(veltrane_man_pages ALL DEPENDS ${VELTRANE_MAN_PAGE_FILES})
install(FILES ${VELTRANE_MAN_PAGE_FILES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# A direct install refreshes the desktop's caches under its prefix; a package
# leaves that to the Debian triggers of shared-mime-info, desktop-file-utils and
# the icon theme.
install(CODE [[
  function(veltrane_refresh tool)
    find_program(tool_path ${tool} NO_CACHE)
    if(tool_path)
      message(STATUS "Refreshing: ${tool}")
      execute_process(COMMAND ${tool_path} ${ARGN} TIMEOUT 60 OUTPUT_QUIET ERROR_QUIET)
    endif()
  endfunction()
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(share "${CMAKE_INSTALL_PREFIX}/share")
    veltrane_refresh(update-mime-database "${share}/mime")
    veltrane_refresh(update-desktop-database -q "${share}/applications")
    # Only a cache that is there already: one made anew would hide the icons
    # that other programs add later without refreshing it.
    if(EXISTS "${share}/icons/hicolor/icon-theme.cache")
      veltrane_refresh(gtk-update-icon-cache -q -t -f "${share}/icons/hicolor")
    endif()
  endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VENDOR "Veltrane")
set(CPACK_PACKAGE_CONTACT "Veltrane <${VELTRANE_FOH_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file digests: compute them and check files against saved hash lists")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Veltrane gathers folders and files into a list, computes one of nine digests\n"
  "(MD5, Whirlpool, Keccak-256, RIPEMD-160, SHA-1, SHA-256, SHA-512, BLAKE3,\n"
  "XXH3-128) for every\n"
  "file and saves a .foh hash list per folder; opening a saved list, or a legacy\n"
  ".hsh list, checks every file again. Its window opens lists from the file\n"
  "manager and takes folders sent to it; veltrane-cli does the same work on the\n"
  "command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries' packages, found by dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_DEPENDS "shared-mime-info, hicolor-icon-theme")
if(TARGET veltrane)
  # No Qt library names the platform plugins, yet without them the window cannot show itself.
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, xdg-utils")
include(CPack)
