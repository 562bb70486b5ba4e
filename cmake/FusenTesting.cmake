# fusen_add_test(NAME SOURCES src... LIBS lib... [GUI] [PROPERTIES prop value...])
# One test executable per unit. GUI tests run on Qt's offscreen platform. PROPERTIES are added to
# every test of the executable (a fixture it needs, a resource it locks). A folder whose tests each
# start an X server and a program sets FUSEN_TEST_PROCESSORS, so that ctest -j counts them for what
# they take and a loaded machine does not run them into their timeouts. Tests that drive a real
# program, X server or input method are labelled through FUSEN_TEST_LABELS (e2e): scripts/test.sh
# gives those, and only those, a second run when they fail.
function(fusen_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Every test sees the same fonts, those the project installs, whatever else the machine has
  # (tests/support/fonts.conf): a drawing tested on one machine draws alike on the next.
  set(env "FUSEN_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "FUSEN_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
      "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/tests/support/fonts.conf")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # The environment goes through env(1) as the test's launcher: gtest_discover_tests uses it both
  # to list the tests and to run them, so the listing of a GUI test needs no display either.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${env}")
  if(DEFINED FUSEN_TEST_PROCESSORS)
    list(APPEND T_PROPERTIES PROCESSORS ${FUSEN_TEST_PROCESSORS})
  endif()
  if(DEFINED FUSEN_TEST_LABELS)
    list(APPEND T_PROPERTIES LABELS ${FUSEN_TEST_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 180 ${T_PROPERTIES})
endfunction()
