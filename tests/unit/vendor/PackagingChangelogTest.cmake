# The packaging's changelog: a new product_version stops configuring with the entry to add, which
# pasted at the top is taken; another product stops it with a changelog of its own to start; the
# packaged changelog keeps every entry's maintainer:
#   cmake -DSCRIPT=<PackagingChangelog.cmake> -DWORK=<scratch dir> -P PackagingChangelogTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(changelog "${WORK}/changelog")
set(packaged "${WORK}/packaged-changelog")
set(history "belmoth-order (1.0.0-2) bookworm; urgency=medium

  * Second packaging of 1.0.0.

 -- Quorvane Software GmbH <packages@quorvane.example>  Thu, 17 Dec 2026 12:00:00 +0000

belmoth-order (1.0.0-1) bookworm; urgency=medium

  * First release.

 -- Henrike Albrecht <henrike@quorvane.example>  Wed, 16 Dec 2026 12:00:00 +0000
")
file(WRITE "${changelog}" "${history}")

# The vendor's maintainer, with a backslash that a regular expression's replacement would eat.
set(name "Jürgen Müller \\ Söhne")
set(email "pakete@mueller-soehne.example")
set(short_name belmoth)
function(run version result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DCHANGELOG=${changelog}" "-DPACKAGED=${packaged}"
                          "-DBELMOTH_PRODUCT_SHORT_NAME=${short_name}"
                          "-DBELMOTH_PRODUCT_VERSION=${version}" "-DBELMOTH_PACKAGE_MAINTAINER_NAME=${name}"
                          "-DBELMOTH_PACKAGE_MAINTAINER_EMAIL=${email}" -P "${SCRIPT}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

run(1.0.0 result output)
if(NOT result EQUAL 0 OR NOT output MATCHES "revision 2, released 2026-12-17")
  message(SEND_ERROR "the changelog for 1.0.0 is not taken as revision 2 of 2026-12-17:\n${output}")
endif()
# Each entry stays signed by whoever made it, whoever the vendor file's maintainer is now.
file(READ "${packaged}" text)
if(NOT text STREQUAL history)
  message(SEND_ERROR "the packaged changelog is not the changelog as written:\n${text}")
endif()

# A new version: the message holds the entry to paste, exactly; pasted, it is taken.
run(1.1.0 result output)
string(REGEX MATCH "\nbelmoth-order \\(1\\.1\\.0-1\\) bookworm; urgency=medium\n\n  \\* [^\n]+\n\n -- [^\n]+\n" entry "${output}")
if(result EQUAL 0 OR entry STREQUAL "")
  message(SEND_ERROR "a new version does not stop with the entry to add:\n${output}")
elseif(NOT entry MATCHES "\n -- Jürgen Müller \\\\ Söhne <pakete@mueller-soehne\\.example>  [A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9]+ [0-9:]+ \\+0000\n$")
  message(SEND_ERROR "the entry to add does not name the vendor's maintainer and a date:\n${entry}")
else()
  string(SUBSTRING "${entry}" 1 -1 entry)
  file(WRITE "${changelog}" "${entry}\n${history}")
  run(1.1.0 result output)
  if(NOT result EQUAL 0 OR NOT output MATCHES "revision 1, released")
    message(SEND_ERROR "the pasted entry is not taken:\n${output}")
  endif()
endif()

# Another product (another short name): the product's history is not this one's, so configuring
# stops with a changelog of its own to start, signed by the vendor's maintainer, which is taken.
file(WRITE "${changelog}" "${history}")
set(short_name zaehlwerk)
run(1.1.0 result output)
string(REGEX MATCH "\nzaehlwerk-order \\(1\\.1\\.0-1\\) bookworm; urgency=medium\n\n  \\* First release\\.\n\n -- Jürgen Müller \\\\ Söhne <pakete@mueller-soehne\\.example>  [A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9]+ [0-9:]+ \\+0000\n"
       entry "${output}")
if(result EQUAL 0 OR entry STREQUAL "" OR NOT output MATCHES "history of belmoth-order, not of zaehlwerk-order")
  message(SEND_ERROR "another product does not stop with a changelog of its own:\n${output}")
else()
  string(SUBSTRING "${entry}" 1 -1 entry)
  file(WRITE "${changelog}" "${entry}")
  run(1.1.0 result output)
  file(READ "${packaged}" text)
  if(NOT result EQUAL 0 OR NOT output MATCHES "revision 1, released" OR NOT text STREQUAL entry)
    message(SEND_ERROR "the product's own changelog is not taken as it is:\n${output}\n${text}")
  endif()
endif()
