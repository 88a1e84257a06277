# The installed product and its Debian packages.
#
# A customer's installation is one program directory with the executable and every file it reads
# beside it (the program finds that directory through its own executable), a link on the PATH,
# the menu entry with its icons and AppStream metadata, and a manual page. The affiliate and
# intake tools are for vendors only: a plain install leaves them out, and their component
# (cmake --install --component vendor) is packaged separately. Each package carries the
# copyright file and the changelog that Debian's policy asks for.

# Every name of the vendor and the product comes from the vendor file. The packages' texts are
# English and name the product by its English name, so that the vendor's package is the same in
# both editions; the menu entry and the AppStream metadata carry both names. The packages',
# commands' and files' names follow the product's short name (cmake/ProductNames.cmake).
# The menu entry and its AppStream component share the menu entry's id.
set(BELMOTH_APP_ID ${BELMOTH_MENU_ENTRY_ID})
if(BELMOTH_LANGUAGE STREQUAL "English")
  set(BELMOTH_CUSTOMER_PACKAGE ${BELMOTH_ENGLISH_PACKAGE})
  set(BELMOTH_OTHER_EDITION_PACKAGE ${BELMOTH_ORDER_COMMAND})
  set(BELMOTH_EDITION_PRODUCT_NAME ${BELMOTH_PRODUCT_NAME_ENGLISH})
else()
  set(BELMOTH_CUSTOMER_PACKAGE ${BELMOTH_ORDER_COMMAND})
  set(BELMOTH_OTHER_EDITION_PACKAGE ${BELMOTH_ENGLISH_PACKAGE})
  set(BELMOTH_EDITION_PRODUCT_NAME ${BELMOTH_PRODUCT_NAME_GERMAN})
endif()
set(BELMOTH_VENDOR_PACKAGE ${BELMOTH_AFFILIATE_COMMAND})

set(belmoth_packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
set(belmoth_staging_dir ${CMAKE_BINARY_DIR}/packaging)
include(${CMAKE_CURRENT_LIST_DIR}/PackagingChangelog.cmake)
# A vendor who keeps its vendor file elsewhere keeps its changelog there too.
set(BELMOTH_CHANGELOG ${belmoth_packaging_dir}/changelog CACHE FILEPATH "The packages' changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BELMOTH_CHANGELOG})
belmoth_packaging_changelog(${BELMOTH_CHANGELOG} ${belmoth_staging_dir}/changelog)

# The PATH entry is a link, relative where the program directory is, so that the installed tree
# can move with its prefix. Started through it, the program still finds its own directory.
if(IS_ABSOLUTE ${BELMOTH_INSTALL_PROGRAM_DIR})
  set(belmoth_link_target ${BELMOTH_INSTALL_PROGRAM_DIR}/${BELMOTH_ORDER_COMMAND})
  set(BELMOTH_PACKAGED_PROGRAM_DIR ${BELMOTH_INSTALL_PROGRAM_DIR})
else()
  file(RELATIVE_PATH belmoth_link_target /prefix/bin /prefix/${BELMOTH_INSTALL_PROGRAM_DIR}/${BELMOTH_ORDER_COMMAND})
  set(BELMOTH_PACKAGED_PROGRAM_DIR /usr/${BELMOTH_INSTALL_PROGRAM_DIR})
endif()
file(MAKE_DIRECTORY ${belmoth_staging_dir})
file(CREATE_LINK ${belmoth_link_target} ${belmoth_staging_dir}/${BELMOTH_ORDER_COMMAND} SYMBOLIC)
install(FILES ${belmoth_staging_dir}/${BELMOTH_ORDER_COMMAND} DESTINATION bin COMPONENT customer)

include(${CMAKE_CURRENT_LIST_DIR}/PackagingTextEscapes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PackagingTextWrap.cmake)
foreach(variable BELMOTH_PRODUCT_NAME_ENGLISH BELMOTH_PRODUCT_NAME_GERMAN)
  belmoth_desktop_text(${variable})
endforeach()
configure_file(${belmoth_packaging_dir}/belmoth-order.desktop.in ${belmoth_staging_dir}/${BELMOTH_APP_ID}.desktop @ONLY)
install(FILES ${belmoth_staging_dir}/${BELMOTH_APP_ID}.desktop DESTINATION share/applications COMPONENT customer)
foreach(variable BELMOTH_COMPANY BELMOTH_PRODUCT_NAME_ENGLISH BELMOTH_PRODUCT_NAME_GERMAN BELMOTH_HOMEPAGE)
  belmoth_xml_text(${variable})
endforeach()
configure_file(${belmoth_packaging_dir}/belmoth-order.metainfo.xml.in ${belmoth_staging_dir}/${BELMOTH_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${belmoth_staging_dir}/${BELMOTH_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT customer)

foreach(size 16 32 48 64 128 256)
  install(FILES ${belmoth_packaging_dir}/icons/belmoth-order-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${BELMOTH_ORDER_COMMAND}.png COMPONENT customer)
endforeach()
install(FILES ${belmoth_packaging_dir}/icons/belmoth-order.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${BELMOTH_ORDER_COMMAND}.svg COMPONENT customer)

# Manual pages and changelogs are installed compressed as Debian's policy asks: best compression
# and no name or time stamp in the header, which keeps the packages reproducible.
find_program(BELMOTH_GZIP gzip REQUIRED)
set(belmoth_compressed_documents)
function(belmoth_compress source compressed)
  add_custom_command(OUTPUT ${compressed} COMMAND ${BELMOTH_GZIP} -9n -c ${source} > ${compressed}
                     DEPENDS ${source} VERBATIM)
  set(belmoth_compressed_documents ${belmoth_compressed_documents} ${compressed} PARENT_SCOPE)
endfunction()

foreach(variable BELMOTH_COMPANY BELMOTH_PRODUCT_NAME_ENGLISH BELMOTH_EDITION_PRODUCT_NAME BELMOTH_VENDOR_SHORT_NAME
    BELMOTH_PRODUCT_SHORT_NAME)
  belmoth_roff_text(${variable})
endforeach()
# In a line to type, a command's hyphen is roff's minus sign, which is copied as the character
# typed. A page's header names its command in capitals.
foreach(command ORDER AFFILIATE INTAKE)
  string(REPLACE "-" "\\-" BELMOTH_${command}_COMMAND_TYPED ${BELMOTH_${command}_COMMAND})
endforeach()
foreach(page order affiliate intake)
  string(TOUPPER ${page} command)
  set(command ${BELMOTH_${command}_COMMAND})
  string(TOUPPER ${command} BELMOTH_MAN_PAGE_TITLE)
  configure_file(${belmoth_packaging_dir}/man/belmoth-${page}.1.in ${belmoth_staging_dir}/man/${command}.1 @ONLY)
  belmoth_compress(${belmoth_staging_dir}/man/${command}.1 ${belmoth_staging_dir}/man/${command}.1.gz)
endforeach()
belmoth_compress(${belmoth_staging_dir}/changelog ${belmoth_staging_dir}/changelog.Debian.gz)
add_custom_target(belmoth_package_documents ALL DEPENDS ${belmoth_compressed_documents})

install(FILES ${belmoth_staging_dir}/man/${BELMOTH_ORDER_COMMAND}.1.gz DESTINATION share/man/man1 COMPONENT customer)
install(FILES ${belmoth_staging_dir}/man/${BELMOTH_AFFILIATE_COMMAND}.1.gz ${belmoth_staging_dir}/man/${BELMOTH_INTAKE_COMMAND}.1.gz
        DESTINATION share/man/man1 COMPONENT vendor EXCLUDE_FROM_ALL)
include(${CMAKE_CURRENT_LIST_DIR}/PackagingCopyright.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PackagingNamesFile.cmake)
install(FILES ${belmoth_staging_dir}/copyright ${belmoth_staging_dir}/changelog.Debian.gz
        DESTINATION share/doc/${BELMOTH_CUSTOMER_PACKAGE} COMPONENT customer)
install(FILES ${belmoth_staging_dir}/copyright ${belmoth_staging_dir}/changelog.Debian.gz
        DESTINATION share/doc/${BELMOTH_VENDOR_PACKAGE} COMPONENT vendor EXCLUDE_FROM_ALL)
install(FILES ${belmoth_packaging_dir}/lintian-overrides DESTINATION share/lintian/overrides
        RENAME ${BELMOTH_CUSTOMER_PACKAGE} COMPONENT customer)
install(FILES ${belmoth_packaging_dir}/lintian-overrides DESTINATION share/lintian/overrides
        RENAME ${BELMOTH_VENDOR_PACKAGE} COMPONENT vendor EXCLUDE_FROM_ALL)

# The programs are hardened as Debian hardens its own (dpkg-buildflags with hardening=+all):
# stack protector, checked libc calls where the build optimises, read-only relocations bound at
# start. A sanitizer build leaves the libc checks to the sanitizers.
target_compile_options(belmoth_defaults INTERFACE -fstack-protector-strong)
if(NOT BELMOTH_SANITIZE)
  target_compile_definitions(belmoth_defaults INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
target_link_options(belmoth_defaults INTERFACE LINKER:-z,relro LINKER:-z,now)

# One Debian package per component; their library dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
# The vendor's names reach cpack as written: a '\', '"' or '$' in them is no CMake syntax there.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ${BELMOTH_CUSTOMER_PACKAGE})
set(CPACK_PACKAGE_VENDOR "${BELMOTH_COMPANY}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${belmoth_staging_dir}/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL customer vendor)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${BELMOTH_PACKAGE_RELEASE})
set(CPACK_BELMOTH_RELEASE_TIMESTAMP ${BELMOTH_RELEASE_TIMESTAMP})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackReleaseTime.cmake)
# All three packages, of both editions, come from this one source tree.
set(CPACK_DEBIAN_PACKAGE_SOURCE ${BELMOTH_ORDER_COMMAND})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BELMOTH_PACKAGE_MAINTAINER_NAME} <${BELMOTH_PACKAGE_MAINTAINER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BELMOTH_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The descriptions' paragraphs, which the vendor's names lengthen, fit 80 columns.
set(belmoth_description_width 79)

set(CPACK_DEBIAN_CUSTOMER_PACKAGE_NAME ${BELMOTH_CUSTOMER_PACKAGE})
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_SECTION misc)
# Online orders open the vendor's page through the desktop's opener. The QR library is loaded
# only when a letter's codes are made and the print server's client library only when the
# customer prints, so dpkg-shlibdeps cannot see them. The German edition's standard dialogs take
# their texts from Qt's translations.
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_DEPENDS "xdg-utils, libqrencode4, libcups2")
if(NOT BELMOTH_LANGUAGE STREQUAL "English")
  string(APPEND CPACK_DEBIAN_CUSTOMER_PACKAGE_DEPENDS ", qt6-translations-l10n")
endif()
# Both editions install the same program under the same names.
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_CONFLICTS ${BELMOTH_OTHER_EDITION_PACKAGE})
set(CPACK_DEBIAN_CUSTOMER_PACKAGE_REPLACES ${BELMOTH_OTHER_EDITION_PACKAGE})
set(CPACK_DEBIAN_CUSTOMER_DESCRIPTION
    "${BELMOTH_ORDER_PACKAGE_SUMMARY} (${BELMOTH_LANGUAGE} edition)
Walks a customer through buying licences for ${BELMOTH_PRODUCT_NAME_ENGLISH} by
${BELMOTH_COMPANY}: online by card, online with payment by wire
transfer, by phone through a reseller, or by postal mail with a printed
order letter. Start it from the applications menu or as ${BELMOTH_ORDER_COMMAND}.")
belmoth_wrap_description(CPACK_DEBIAN_CUSTOMER_DESCRIPTION ${belmoth_description_width})

set(CPACK_DEBIAN_VENDOR_PACKAGE_NAME ${BELMOTH_VENDOR_PACKAGE})
set(CPACK_DEBIAN_VENDOR_PACKAGE_SECTION devel)
# The intake tool reads TIFF scans through Qt's image plugins, which no library links, and sets
# the letters it prints in Liberation Sans, which it finds by name.
set(CPACK_DEBIAN_VENDOR_PACKAGE_DEPENDS "qt6-image-formats-plugins, fonts-liberation")
set(CPACK_DEBIAN_VENDOR_DESCRIPTION
    "${BELMOTH_AFFILIATE_PACKAGE_SUMMARY}
${BELMOTH_AFFILIATE_COMMAND} makes, shows and decrypts the affiliate files with
which a distributor of the ${BELMOTH_PRODUCT_NAME_ENGLISH} trial sends the order wizard's
online orders to its own site and attaches its own tracking identifier.
${BELMOTH_INTAKE_COMMAND} reads the order codes of scanned postal order letters
into a spreadsheet and marks the orders that the bank's statement
(camt.053) shows paid. Not for customers.")
belmoth_wrap_description(CPACK_DEBIAN_VENDOR_DESCRIPTION ${belmoth_description_width})

include(CPack)
