# Gives the build of another revision the frame digest tool of this tree, whatever that
# revision's own test rules hold: scripts/frame-digests.sh configures the reference build with
#   -DCMAKE_PROJECT_INCLUDE=<this file> -DVELKARON_FRAME_DIGESTS_SOURCE=<this tree's frame_digests.cpp>
# The target is added once the whole project is read (its simulator library is defined then).
function(velkaron_add_frame_digests)
  if(TARGET frame-digests)
    return()
  endif()
  add_executable(frame-digests EXCLUDE_FROM_ALL ${VELKARON_FRAME_DIGESTS_SOURCE})
  target_link_libraries(frame-digests PRIVATE velkaron_simlib)
  set_target_properties(frame-digests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL velkaron_add_frame_digests)
