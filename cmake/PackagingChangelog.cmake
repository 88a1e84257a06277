# The packaging's history, packaging/changelog in Debian's format. Its latest entry is the one
# source of the packages' Debian revision and of their release time: the date that the manual
# pages and the AppStream metadata show, and the time stamp of every file in the packages, so
# that packages built twice from one tree come out the same.
#
# belmoth_packaging_changelog(<changelog> <packaged changelog>) checks that the latest entry is
# for product_version of the vendor file (BELMOTH_PRODUCT_VERSION) and, when it is not, stops
# with the entry to add. It writes the changelog as the packages carry it: every entry's
# maintainer line names the vendor file's maintainer (BELMOTH_PACKAGE_MAINTAINER_NAME and
# _EMAIL), so that a vendor's packages name the vendor alone. It sets BELMOTH_PACKAGE_RELEASE
# (the Debian revision), BELMOTH_RELEASE_TIMESTAMP (seconds since the epoch) and
# BELMOTH_RELEASE_DATE (YYYY-MM-DD).
#
# Also a script, which checks a changelog and writes its packaged form:
#   cmake -DCHANGELOG=<file> -DPACKAGED=<file> -DBELMOTH_PRODUCT_VERSION=<version>
#         -DBELMOTH_PACKAGE_MAINTAINER_NAME=<name> -DBELMOTH_PACKAGE_MAINTAINER_EMAIL=<e-mail>
#         -P cmake/PackagingChangelog.cmake

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/PackagingFileWrite.cmake)
find_program(BELMOTH_PARSECHANGELOG dpkg-parsechangelog REQUIRED)

function(_belmoth_changelog_field changelog field variable)
  execute_process(COMMAND ${BELMOTH_PARSECHANGELOG} -l ${changelog} -S ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

function(belmoth_packaging_changelog changelog packaged)
  set(maintainer "${BELMOTH_PACKAGE_MAINTAINER_NAME} <${BELMOTH_PACKAGE_MAINTAINER_EMAIL}>")
  _belmoth_changelog_field(${changelog} Version version)
  string(REPLACE "." "\\." version_pattern "${BELMOTH_PRODUCT_VERSION}")
  if(NOT version MATCHES "^${version_pattern}-([0-9]+)$")
    _belmoth_changelog_field(${changelog} Source source)
    _belmoth_changelog_field(${changelog} Distribution distribution)
    string(TIMESTAMP now "%a, %d %b %Y %H:%M:%S +0000" UTC)
    # Printed as it is, for the vendor to paste: an error message would be wrapped and indented.
    message(NOTICE "${changelog}: the latest entry is for ${version}, not for product_version "
                   "${BELMOTH_PRODUCT_VERSION} of the vendor file. Add these lines at the top of "
                   "${changelog}, with what changed in the line that starts with \"*\":\n\n"
                   "${source} (${BELMOTH_PRODUCT_VERSION}-1) ${distribution}; urgency=medium\n\n"
                   "  * New release ${BELMOTH_PRODUCT_VERSION}.\n\n"
                   " -- ${maintainer}  ${now}\n")
    message(FATAL_ERROR "${changelog} has no entry for version ${BELMOTH_PRODUCT_VERSION}, see above")
  endif()
  set(BELMOTH_PACKAGE_RELEASE ${CMAKE_MATCH_1} PARENT_SCOPE)

  _belmoth_changelog_field(${changelog} Timestamp timestamp)
  set(BELMOTH_RELEASE_TIMESTAMP ${timestamp} PARENT_SCOPE)
  set(build_time $ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${timestamp})
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} ${build_time})
  set(BELMOTH_RELEASE_DATE ${date} PARENT_SCOPE)

  # A maintainer line is " -- name <e-mail>  date"; the name may hold a backslash, which a
  # regular expression's replacement would take for a reference.
  file(READ ${changelog} text)
  string(REPLACE "\\" "\\\\" replacement "${maintainer}")
  string(REGEX REPLACE "\n -- [^\n]*>  " "\n -- ${replacement}  " text "${text}")
  belmoth_write_when_changed(${packaged} "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED CHANGELOG)
  belmoth_packaging_changelog(${CHANGELOG} ${PACKAGED})
  message(STATUS "revision ${BELMOTH_PACKAGE_RELEASE}, released ${BELMOTH_RELEASE_DATE}")
endif()
