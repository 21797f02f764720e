# Media fixtures: made once per build tree, again only when the script changes.
set(FIXTURES_STAMP ${FIXTURES_DIR}/.stamp)
if(NORVA_SHARED_FIXTURES)
  # Made by the other tree; fail early when they are missing.
  add_custom_target(fixtures ALL
    COMMAND ${CMAKE_COMMAND} -E cat ${FIXTURES_STAMP}
    COMMENT "Using the media fixtures in ${FIXTURES_DIR}"
    VERBATIM)
else()
  add_custom_command(
    OUTPUT ${FIXTURES_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${FIXTURES_DIR}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make-fixtures ${FIXTURES_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${FIXTURES_STAMP}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-fixtures ${CMAKE_SOURCE_DIR}/scripts/add-captions.py
            ${CMAKE_SOURCE_DIR}/scripts/garble-packets.py
    COMMENT "Making media fixtures"
    VERBATIM)
  add_custom_target(fixtures ALL DEPENDS ${FIXTURES_STAMP})
endif()

# The limits only catch a hang. The suite runs beside builds and other suites, on two cores at several
# times their load, where a heavy program takes many times its quiet length; sanitized builds run several
# times slower again. QtTest's own limit per test function (300 s) is raised with them, so that the
# program's limit is the one that ends a hang.
if(NORVA_ASAN OR NORVA_TSAN)
  set(NORVA_TEST_TIMEOUT 2400)
else()
  set(NORVA_TEST_TIMEOUT 1200)
endif()
math(EXPR NORVA_TEST_FUNCTION_TIMEOUT_MS "${NORVA_TEST_TIMEOUT} * 1000")

# The programs that run longest (from half a minute to well over a minute on two busy cores). A fresh tree
# has no record of test times, and CTest started them in the order added, where the last of them ran alone
# at the end of the sanitizer pass; a cost makes CTest start them first.
set(NORVA_LONG_TESTS
  tst_YWPlayerManagerRaces tst_NcEditGraph tst_NcConverter tst_NcCopyCutEnds tst_NcPlayerAudioEdits
  tst_NcPlayerEdits tst_NcPlayerRace tst_NcEditGraphCaptions tst_ProfileConversion tst_AudioTagFileCorpus
  tst_TagWriteInterrupted tst_TagCorpus tst_CAudioTagFile tst_NcOutOfRange tst_PausedPreviewEdits
  tst_NcEditGraphFrames tst_QuitDuringARun)

# moc for a test program's own classes, in place of CMake's automatic step. That step ran the compiler for
# its predefined macros and moc through every Qt and system header the file includes, about a second per
# program; moc needs only our headers, for macros of ours that declare a test's slots. A source with Q_OBJECT
# gets <name>.moc, which it includes itself; a header (listed, or beside a listed source) gets moc_<name>.cpp,
# compiled with the program. Forms stay with the automatic step, for the programs that include one.
# moc writes absolute paths in its dependency files.
cmake_policy(SET CMP0116 NEW)
# The compiler's own macros, once for all programs, as the automatic step gave them to moc.
set(NORVA_MOC_PREDEFS ${CMAKE_BINARY_DIR}/moc_predefs.h)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dM -E -x c++ /dev/null OUTPUT_FILE ${NORVA_MOC_PREDEFS})
function(norva_test_moc target)
  set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  # Without its own output folder: a file including its moc output would depend on it.
  set(includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/|_moc$>")
  # The definitions decide which slots a file declares (the screenshot programs').
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(files)
  set(forms FALSE)
  foreach(src IN LISTS ARGN)
    get_filename_component(abs ${src} ABSOLUTE)
    if(NOT abs MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    list(APPEND files ${abs})
    if(abs MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" header ${abs})
      if(EXISTS ${header})
        list(APPEND files ${header})
      endif()
      file(STRINGS ${abs} form_includes REGEX "^#include \"ui_")
      if(form_includes)
        set(forms TRUE)
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(abs IN LISTS files)
    file(STRINGS ${abs} marks REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
    if(NOT marks)
      continue()
    endif()
    get_filename_component(base ${abs} NAME_WE)
    if(abs MATCHES "\\.cpp$")
      set(out ${moc_dir}/${base}.moc)
    else()
      set(out ${moc_dir}/moc_${base}.cpp)
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND Qt5::moc --include ${NORVA_MOC_PREDEFS} "-D$<JOIN:${definitions},;-D>" "-I$<JOIN:${includes},;-I>" --output-dep-file --dep-file-path ${out}.d -o ${out} ${abs}
      DEPENDS ${abs} Qt5::moc ${NORVA_MOC_PREDEFS}
      DEPFILE ${out}.d
      COMMENT "moc ${base}"
      COMMAND_EXPAND_LISTS VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
  target_include_directories(${target} PRIVATE ${moc_dir})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC ${forms})
endfunction()

# add_qt_test(NAME name SOURCES files... LIBS targets... [LABELS labels...] [XVFB] [DBUS])
# One QtTest executable per test file, registered with CTest. DBUS runs it on a private session bus of
# its own (dbus-run-session), for tests that stand in for a desktop service.
function(add_qt_test)
  cmake_parse_arguments(T "XVFB;DBUS" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt5::Test test_support ${T_LIBS})
  target_precompile_headers(${T_NAME} REUSE_FROM test_support)
  norva_test_moc(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
  add_dependencies(${T_NAME} fixtures)
  if(T_DBUS)
    add_test(NAME ${T_NAME} COMMAND dbus-run-session -- $<TARGET_FILE:${T_NAME}>)
    set(platform "QT_QPA_PLATFORM=offscreen")
  elseif(T_XVFB)
    # xvfb-run -a takes the first display number without a lock file from its start on; programs that
    # start at once from the same number can pick the same one, and the loser's X server refuses it.
    # Each program starts its search from a number of its own.
    get_property(xvfb_count GLOBAL PROPERTY NORVA_XVFB_COUNT)
    if(NOT xvfb_count)
      set(xvfb_count 0)
    endif()
    math(EXPR xvfb_server "100 + ${xvfb_count} * 4")
    math(EXPR xvfb_count "${xvfb_count} + 1")
    set_property(GLOBAL PROPERTY NORVA_XVFB_COUNT ${xvfb_count})
    add_test(NAME ${T_NAME} COMMAND xvfb-run -a -n ${xvfb_server} $<TARGET_FILE:${T_NAME}>)
    set(platform "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(platform "QT_QPA_PLATFORM=offscreen")
  endif()
  set(environment "${platform};SDL_AUDIODRIVER=dummy;NORVA_FIXTURES=${FIXTURES_DIR};NORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  list(APPEND environment "QTEST_FUNCTION_TIMEOUT=${NORVA_TEST_FUNCTION_TIMEOUT_MS}")
  if(NORVA_TSAN)
    # A race report fails the test (exit code 66); NORVA_TSAN_OPTIONS (CMakeLists.txt) says what is ignored.
    list(APPEND environment "TSAN_OPTIONS=${NORVA_TSAN_OPTIONS}")
    # No session or system bus: QtDBus's thread (the accessibility bridge's under X, the network bearer's)
    # then has nothing to hand over to ours. Tests that stand in for a desktop service get a bus of their
    # own (DBUS above, dbus-run-session), which replaces this address.
    list(APPEND environment "DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/no-session-bus"
      "DBUS_SYSTEM_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/no-system-bus")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${NORVA_TEST_TIMEOUT})
  if(T_NAME IN_LIST NORVA_LONG_TESTS)
    set_tests_properties(${T_NAME} PROPERTIES COST 100)
  endif()
  # Unlabelled, a test carries its folder's name, so that `ctest -L <folder>` runs the whole folder.
  if(NOT T_LABELS)
    get_filename_component(T_LABELS ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
endfunction()
