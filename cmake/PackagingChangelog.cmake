# The packaging's history, packaging/changelog in Debian's format. Its latest entry is the one
# source of the packages' Debian revision and of their release time: the date that the manual
# pages and the AppStream metadata show, and the time stamp of every file in the packages, so
# that packages built twice from one tree come out the same.
#
# Sets BELMOTH_PACKAGE_RELEASE (the Debian revision), BELMOTH_RELEASE_TIMESTAMP (seconds since
# the epoch) and BELMOTH_RELEASE_DATE (YYYY-MM-DD).

set(belmoth_changelog ${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${belmoth_changelog})
find_program(BELMOTH_PARSECHANGELOG dpkg-parsechangelog REQUIRED)

function(belmoth_changelog_field field variable)
  execute_process(COMMAND ${BELMOTH_PARSECHANGELOG} -l ${belmoth_changelog} -S ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${value} PARENT_SCOPE)
endfunction()

belmoth_changelog_field(Version belmoth_changelog_version)
string(REPLACE "." "\\." belmoth_version_pattern ${PROJECT_VERSION})
if(NOT belmoth_changelog_version MATCHES "^${belmoth_version_pattern}-([0-9]+)$")
  message(FATAL_ERROR "The latest entry of ${belmoth_changelog} is ${belmoth_changelog_version}, "
                      "not version ${PROJECT_VERSION}-<revision>")
endif()
set(BELMOTH_PACKAGE_RELEASE ${CMAKE_MATCH_1})

belmoth_changelog_field(Timestamp BELMOTH_RELEASE_TIMESTAMP)
set(belmoth_build_time $ENV{SOURCE_DATE_EPOCH})
set(ENV{SOURCE_DATE_EPOCH} ${BELMOTH_RELEASE_TIMESTAMP})
string(TIMESTAMP BELMOTH_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} ${belmoth_build_time})
