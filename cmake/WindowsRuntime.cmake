# What the Windows program needs beside it at run time: the Qt libraries it links, the platform
# and style plugins in their folders, the QR library it loads at Finish, the MinGW runtime, Qt's
# German translation, and a qt.conf that makes Qt look for all of it in the program's folder
# rather than where the libraries were built. The build tree's program folder and the tests'
# folder get the same files, so that both run under Wine as installed.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)

# The MinGW runtime, as the cross compiler finds it.
set(belmoth_mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE belmoth_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${belmoth_dll}" OR NOT EXISTS "${belmoth_dll}")
    find_file(belmoth_dll_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(belmoth_dll ${belmoth_dll_${dll}})
  endif()
  list(APPEND belmoth_mingw_runtime ${belmoth_dll})
endforeach()

find_file(BELMOTH_QRENCODE_DLL libqrencode.dll PATH_SUFFIXES bin REQUIRED)
# Qt's own translations are the same on every platform: Debian's package has them.
find_file(BELMOTH_QTBASE_DE_QM qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(BELMOTH_WINDOWS_LIBRARIES
  $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
  $<TARGET_FILE:Qt6::PrintSupport> ${BELMOTH_QRENCODE_DLL} ${belmoth_mingw_runtime})
set(BELMOTH_WINDOWS_PLATFORM_PLUGIN $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(BELMOTH_WINDOWS_STYLE_PLUGIN $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
set(BELMOTH_QT_CONF ${CMAKE_CURRENT_LIST_DIR}/windows/qt.conf)

# belmoth_windows_runtime(<name> <folder> [EXTRA files...] [PLATFORMS plugins...])
# A target of that name, part of every build, that copies the runtime into the folder.
function(belmoth_windows_runtime name folder)
  cmake_parse_arguments(ARG "" "" "EXTRA;PLATFORMS" ${ARGN})
  add_custom_target(${name} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/platforms ${folder}/styles ${folder}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BELMOTH_WINDOWS_LIBRARIES} ${ARG_EXTRA} ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BELMOTH_WINDOWS_PLATFORM_PLUGIN} ${ARG_PLATFORMS}
            ${folder}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BELMOTH_WINDOWS_STYLE_PLUGIN} ${folder}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BELMOTH_QTBASE_DE_QM} ${folder}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BELMOTH_QT_CONF} ${folder}
    VERBATIM)
endfunction()

belmoth_windows_runtime(belmoth_program_runtime ${BELMOTH_PROGRAM_DIR})

# The installed program directory holds the same.
install(FILES ${BELMOTH_WINDOWS_LIBRARIES} ${BELMOTH_QT_CONF} DESTINATION ${BELMOTH_INSTALL_PROGRAM_DIR}
  COMPONENT customer)
install(FILES ${BELMOTH_WINDOWS_PLATFORM_PLUGIN} DESTINATION ${BELMOTH_INSTALL_PROGRAM_DIR}/platforms
  COMPONENT customer)
install(FILES ${BELMOTH_WINDOWS_STYLE_PLUGIN} DESTINATION ${BELMOTH_INSTALL_PROGRAM_DIR}/styles
  COMPONENT customer)
# Only the German edition speaks another language than Qt's own.
if(NOT BELMOTH_LANGUAGE STREQUAL "English")
  install(FILES ${BELMOTH_QTBASE_DE_QM} DESTINATION ${BELMOTH_INSTALL_PROGRAM_DIR}/translations
    COMPONENT customer)
endif()
