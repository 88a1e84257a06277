# The installed product and its Debian packages.
#
# A customer's installation is one program directory with the executable and every file it reads
# beside it (the program finds that directory through its own executable), a link on the PATH,
# and the menu entry with its icons. The affiliate tool is for vendors only: a plain install leaves
# it out, and its component (cmake --install --component vendor) is packaged separately.

set(BELMOTH_PRODUCT_NAME "Belmoth")
set(BELMOTH_VENDOR "Quorvane Software GmbH")
if(BELMOTH_LANGUAGE STREQUAL "English")
  set(BELMOTH_CUSTOMER_PACKAGE belmoth-order-en)
  set(BELMOTH_OTHER_EDITION_PACKAGE belmoth-order)
else()
  set(BELMOTH_CUSTOMER_PACKAGE belmoth-order)
  set(BELMOTH_OTHER_EDITION_PACKAGE belmoth-order-en)
endif()
set(BELMOTH_VENDOR_PACKAGE belmoth-affiliate)

set(belmoth_packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
set(belmoth_staging_dir ${CMAKE_BINARY_DIR}/packaging)

# The PATH entry is a link, relative where the program directory is, so that the installed tree
# can move with its prefix. Started through it, the program still finds its own directory.
if(IS_ABSOLUTE ${BELMOTH_INSTALL_PROGRAM_DIR})
  set(belmoth_link_target ${BELMOTH_INSTALL_PROGRAM_DIR}/belmoth-order)
else()
  file(RELATIVE_PATH belmoth_link_target /prefix/bin /prefix/${BELMOTH_INSTALL_PROGRAM_DIR}/belmoth-order)
endif()
file(MAKE_DIRECTORY ${belmoth_staging_dir})
file(CREATE_LINK ${belmoth_link_target} ${belmoth_staging_dir}/belmoth-order SYMBOLIC)
install(FILES ${belmoth_staging_dir}/belmoth-order DESTINATION bin COMPONENT customer)

configure_file(${belmoth_packaging_dir}/belmoth-order.desktop.in ${belmoth_staging_dir}/belmoth-order.desktop @ONLY)
install(FILES ${belmoth_staging_dir}/belmoth-order.desktop DESTINATION share/applications COMPONENT customer)

foreach(size 16 32 48 64 128 256)
  install(FILES ${belmoth_packaging_dir}/icons/belmoth-order-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME belmoth-order.png COMPONENT customer)
endforeach()
install(FILES ${belmoth_packaging_dir}/icons/belmoth-order.svg DESTINATION share/icons/hicolor/scalable/apps
        COMPONENT customer)

install(FILES ${belmoth_packaging_dir}/copyright DESTINATION share/doc/${BELMOTH_CUSTOMER_PACKAGE} COMPONENT customer)
install(FILES ${belmoth_packaging_dir}/copyright DESTINATION share/doc/${BELMOTH_VENDOR_PACKAGE} COMPONENT vendor
        EXCLUDE_FROM_ALL)

# One Debian package per component; their library dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${BELMOTH_CUSTOMER_PACKAGE})
set(CPACK_PACKAGE_VENDOR ${BELMOTH_VENDOR})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${belmoth_packaging_dir}/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL customer vendor)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BELMOTH_VENDOR} <packages@quorvane.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quorvane.example/")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_CUSTOMER_PACKAGE_NAME ${BELMOTH_CUSTOMER_PACKAGE})
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_SECTION misc)
# Online orders open the vendor's page through the desktop's opener.
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_DEPENDS "xdg-utils")
# Both editions install the same program under the same names.
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_CONFLICTS ${BELMOTH_OTHER_EDITION_PACKAGE})
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_REPLACES ${BELMOTH_OTHER_EDITION_PACKAGE})
set(CPACK_DEBIAN_CUSTOMER_DESCRIPTION
    "Order wizard for ${BELMOTH_PRODUCT_NAME} (${BELMOTH_LANGUAGE} edition)
Walks a customer through buying licences for ${BELMOTH_PRODUCT_NAME} by ${BELMOTH_VENDOR}:
online by card, online with payment by wire transfer, by phone through a reseller, or by
postal mail with a printed order letter. Start it from the applications menu or as
belmoth-order.")

set(CPACK_DEBIAN_VENDOR_PACKAGE_NAME ${BELMOTH_VENDOR_PACKAGE})
set(CPACK_DEBIAN_VENDOR_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_VENDOR_DESCRIPTION
    "Affiliate file tool for the ${BELMOTH_PRODUCT_NAME} order wizard (for vendors)
Makes, shows and decrypts the affiliate files with which a distributor of the
${BELMOTH_PRODUCT_NAME} trial sends the order wizard's online orders to its own site and
attaches its own tracking identifier. Not for customers.")

include(CPack)
