# The editor's place on the desktop: its launcher, its icon in every size the
# icon theme uses, and the AppStream description software centres show.
if(NOT TARGET ZEPH)
  return()
endif()
set(ZEPH_APPSTREAM_ID "org.example.zeph")

# The keyboards' USB identifiers as a modalias, so a software centre can offer
# the package when such a keyboard is plugged in.
string(TOUPPER "${ZEPH_USB_VENDOR_ID}" ZEPH_USB_VENDOR_ID_UPPER)
string(TOUPPER "${ZEPH_USB_PRODUCT_ID}" ZEPH_USB_PRODUCT_ID_UPPER)
set(ZEPH_USB_MODALIAS "usb:v${ZEPH_USB_VENDOR_ID_UPPER}p${ZEPH_USB_PRODUCT_ID_UPPER}d*")
configure_file(${CMAKE_CURRENT_LIST_DIR}/metainfo/${ZEPH_APPSTREAM_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${ZEPH_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${ZEPH_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop file is named after the AppStream ID, as software centres match them.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/${ZEPH_APPSTREAM_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/zeph.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}x${size}/zeph.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
