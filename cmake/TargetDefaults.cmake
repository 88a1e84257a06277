# Compiler settings every target of the project shares.
add_library(belmoth_defaults INTERFACE)
target_compile_options(belmoth_defaults INTERFACE
  -Wall -Wextra -Wpedantic $<$<BOOL:${BELMOTH_WERROR}>:-Werror> -Wshadow -Wnon-virtual-dtor -Wconversion
  -Wno-sign-conversion)
# MinGW's GCC 12 warns of overlapping copies inside std::string's own operator+ at -O3 (a known
# false positive of that version): only the Windows build turns it off.
if(WIN32)
  target_compile_options(belmoth_defaults INTERFACE -Wno-restrict)
endif()
if(BELMOTH_SANITIZE)
  target_compile_options(belmoth_defaults INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(belmoth_defaults INTERFACE -fsanitize=address,undefined)
endif()

# Applies the shared settings; Qt's automoc/uic run only where a target asks for them.
function(belmoth_target target)
  target_link_libraries(${target} PRIVATE belmoth_defaults)
endfunction()
