# CTest labels: `long` for the runs that play minutes of engine time (the monkey, the
# JVM session, the soak), `quick` for everything else, so a developer can run
#   ctest -L quick -j4      # well under a minute
#   ctest -L long -j4       # the long runs apart
# scripts/test.sh runs both. GoogleTest suites are labelled where they are
# discovered (tests/CMakeLists.txt, PELLOWIN_LONG_GTESTS); other tests by
# pellowin_label_tests(), which a folder with tests schedules for its end:
#   cmake_language(DEFER CALL pellowin_label_tests)
set(PELLOWIN_LONG_TESTS pellowin_host_session_jvm)

function(pellowin_label_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} LABELS labels)
    if(labels)
      continue()
    endif()
    if(test IN_LIST PELLOWIN_LONG_TESTS)
      set_tests_properties(${test} PROPERTIES LABELS long)
    else()
      set_tests_properties(${test} PROPERTIES LABELS quick)
    endif()
  endforeach()
endfunction()
