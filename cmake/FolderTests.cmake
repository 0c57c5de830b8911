# halcyra_folder_tests([SUPPORT file...]): every *_test.cpp beside the
# calling folder's code, and the test support files named, become part of
# the test program.
function(halcyra_folder_tests)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SUPPORT")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  target_sources(halcyra_tests PRIVATE ${tests} ${arg_SUPPORT})
endfunction()
