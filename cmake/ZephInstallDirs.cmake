# Where an installation puts its files: the GNU folders (CMAKE_INSTALL_BINDIR,
# CMAKE_INSTALL_DATADIR, ...) and ZEPH_UDEV_RULES_DIR, the folder udev reads
# rules from. Relative folders are under CMAKE_INSTALL_PREFIX.
include(GNUInstallDirs)

# udev's own folder where its pkg-config module names one (an absolute folder:
# udev reads rules only there, whatever the prefix), else lib/udev/rules.d
# under the prefix.
set(zeph_udev_rules_default lib/udev/rules.d)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_udev QUIET udev)
  if(PC_udev_FOUND)
    pkg_get_variable(zeph_udevdir udev udevdir)
    if(zeph_udevdir)
      set(zeph_udev_rules_default ${zeph_udevdir}/rules.d)
    endif()
  endif()
endif()
set(ZEPH_UDEV_RULES_DIR ${zeph_udev_rules_default}
    CACHE PATH "Folder of the udev rules (a relative one is under CMAKE_INSTALL_PREFIX)")
unset(zeph_udev_rules_default)
unset(zeph_udevdir)
