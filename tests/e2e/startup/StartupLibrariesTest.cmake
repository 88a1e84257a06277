# Runs the probe with the dynamic loader naming every object it loads, to the wizard shown and
# closed, and fails when one of FINISH_ONLY_LIBRARIES (names up to the version, separated by
# commas) was among them.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${PROBE}
  RESULT_VARIABLE result ERROR_VARIABLE loader_log OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The program did not start and end cleanly (${result}):\n${loader_log}")
endif()
string(REGEX MATCHALL "file=[^ \t\n]+ +\\[0\\]; +generating link map" loaded "${loader_log}")
if(NOT loaded)
  message(FATAL_ERROR "The loader named no object it loaded:\n${loader_log}")
endif()
string(REPLACE "," ";" finish_only_libraries "${FINISH_ONLY_LIBRARIES}")
foreach(library ${finish_only_libraries})
  string(REPLACE "." "\\." pattern "${library}")
  foreach(object ${loaded})
    if(object MATCHES "file=([^ ]*/)?${pattern}")
      message(FATAL_ERROR "${library} is loaded at start-up: ${object}")
    endif()
  endforeach()
endforeach()
