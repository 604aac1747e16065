# What an installation holds beyond the programs' own install rules: the
# simulator service, the manual pages, the shell completion and the optional
# group rule for headless provisioning. The Debian package is built from
# debian/ with dpkg-buildpackage.

# The keyboard simulator, for trainers and test rigs (a package of its own):
# the port driver service, the preloadable hidapi library, which replaces the
# USB access of any program it is loaded into and so lives in a folder of its
# own where no program finds it by chance, and an example of its file.
if(TARGET zeph-kbsim)
  install(TARGETS zeph-kbsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET zeph_hidsim)
  install(TARGETS zeph_hidsim LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zeph-simulator)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/simulator/sim.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zeph-simulator/examples)

# Manual pages name the built-in defaults the build was configured with. All
# are made, so their tests run in every build; a page is installed with its
# program.
foreach(page IN ITEMS zeph-cli zeph-kbsim ZEPH tpush)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in
                 ${PROJECT_BINARY_DIR}/docs/man/${page}.1 @ONLY)
  if(TARGET ${page})
    install(FILES ${PROJECT_BINARY_DIR}/docs/man/${page}.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/packaging/completion/zeph-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

configure_file(${PROJECT_SOURCE_DIR}/packaging/udev/71-zeph-keyboard-group.rules.in
               ${PROJECT_BINARY_DIR}/packaging/71-zeph-keyboard-group.rules @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/71-zeph-keyboard-group.rules
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zeph/examples)
