# The packaging's history, packaging/changelog in Debian's format (or the file that the cache
# variable BELMOTH_CHANGELOG names). Its latest entry is the one source of the packages' Debian
# revision and of their release time: the date that the manual pages and the AppStream metadata
# show, and the time stamp of every file in the packages, so that packages built twice from one
# tree come out the same.
#
# belmoth_packaging_changelog(<changelog> <packaged changelog>) checks that the latest entry is
# for the product's packages (its source package is the order command, BELMOTH_ORDER_COMMAND)
# and for product_version of the vendor file (BELMOTH_PRODUCT_VERSION); when it is not, it stops
# with the lines to paste: for another product a changelog of its own, since a vendor's packages
# carry that vendor's releases only, for a new version an entry to add. Either is signed by the
# vendor file's maintainer (BELMOTH_PACKAGE_MAINTAINER_NAME and _EMAIL); the entries already
# written keep the maintainer who signed them. It writes the changelog as the packages carry it
# and sets BELMOTH_PACKAGE_RELEASE (the Debian revision), BELMOTH_RELEASE_TIMESTAMP (seconds
# since the epoch) and BELMOTH_RELEASE_DATE (YYYY-MM-DD).
#
# Also a script, which checks a changelog and writes its packaged form:
#   cmake -DCHANGELOG=<file> -DPACKAGED=<file> -DBELMOTH_PRODUCT_SHORT_NAME=<short name>
#         -DBELMOTH_PRODUCT_VERSION=<version> -DBELMOTH_PACKAGE_MAINTAINER_NAME=<name>
#         -DBELMOTH_PACKAGE_MAINTAINER_EMAIL=<e-mail> -P cmake/PackagingChangelog.cmake

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/PackagingFileWrite.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ProductNames.cmake)
find_program(BELMOTH_PARSECHANGELOG dpkg-parsechangelog REQUIRED)

function(_belmoth_changelog_field changelog field variable)
  execute_process(COMMAND ${BELMOTH_PARSECHANGELOG} -l ${changelog} -S ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# Stops with lines for the vendor to paste: printed as they are, since an error message would be
# wrapped and indented.
function(_belmoth_changelog_stop changelog problem instruction source version distribution item)
  string(TIMESTAMP now "%a, %d %b %Y %H:%M:%S +0000" UTC)
  message(NOTICE "${changelog}: ${problem}. ${instruction}, with what the release brings in the "
                 "line that starts with \"*\":\n\n"
                 "${source} (${version}-1) ${distribution}; urgency=medium\n\n"
                 "  * ${item}\n\n"
                 " -- ${BELMOTH_PACKAGE_MAINTAINER_NAME} <${BELMOTH_PACKAGE_MAINTAINER_EMAIL}>  ${now}\n")
  message(FATAL_ERROR "${changelog}: ${problem}, see above")
endfunction()

function(belmoth_packaging_changelog changelog packaged)
  belmoth_product_names()
  _belmoth_changelog_field(${changelog} Source source)
  _belmoth_changelog_field(${changelog} Version version)
  _belmoth_changelog_field(${changelog} Distribution distribution)
  # Another product's history is none of this product's, and its entries are signed by whoever
  # made them: the packages start a changelog of their own.
  if(NOT source STREQUAL BELMOTH_ORDER_COMMAND)
    _belmoth_changelog_stop(${changelog}
      "the history of ${source}, not of ${BELMOTH_ORDER_COMMAND} (product_short_name ${BELMOTH_PRODUCT_SHORT_NAME} of the vendor file)"
      "The packages of another product have a changelog of their own: put these lines in place of all it holds, or in a file of its own named with -DBELMOTH_CHANGELOG=<file>"
      ${BELMOTH_ORDER_COMMAND} ${BELMOTH_PRODUCT_VERSION} ${distribution} "First release.")
  endif()
  string(REPLACE "." "\\." version_pattern "${BELMOTH_PRODUCT_VERSION}")
  if(NOT version MATCHES "^${version_pattern}-([0-9]+)$")
    _belmoth_changelog_stop(${changelog}
      "the latest entry is for ${version}, not for product_version ${BELMOTH_PRODUCT_VERSION} of the vendor file"
      "Add these lines at the top" ${source} ${BELMOTH_PRODUCT_VERSION} ${distribution}
      "New release ${BELMOTH_PRODUCT_VERSION}.")
  endif()
  set(BELMOTH_PACKAGE_RELEASE ${CMAKE_MATCH_1} PARENT_SCOPE)

  _belmoth_changelog_field(${changelog} Timestamp timestamp)
  set(BELMOTH_RELEASE_TIMESTAMP ${timestamp} PARENT_SCOPE)
  set(build_time $ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${timestamp})
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} ${build_time})
  set(BELMOTH_RELEASE_DATE ${date} PARENT_SCOPE)

  file(READ ${changelog} text)
  belmoth_write_when_changed(${packaged} "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED CHANGELOG)
  belmoth_packaging_changelog(${CHANGELOG} ${PACKAGED})
  message(STATUS "revision ${BELMOTH_PACKAGE_RELEASE}, released ${BELMOTH_RELEASE_DATE}")
endif()
