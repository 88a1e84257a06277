# Read by cpack: every file in the packages carries the release time of the changelog's latest
# entry, so that packages built twice from one tree come out the same. A time that the builder
# sets in SOURCE_DATE_EPOCH wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_BELMOTH_RELEASE_TIMESTAMP})
endif()
