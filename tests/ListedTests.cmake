# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by ctest as it starts, for each program registered with sagomario_gtest: lists the
# program's tests once it has been built anew and adds them, one test a process or one
# suite a process. Set by the caller: program, tests_file, target, per_suite, separate,
# excluded, timeout (for one test), most (the most for one process, 0 for no bound),
# properties and settings (the file that sets them).
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# Writes the ctest commands for the program's listing into tests_file.
function(write_listed_tests)
  execute_process(
    COMMAND "${program}" --gtest_list_tests
    TIMEOUT 600
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    # Said, and failed as a test that cannot run, instead of stopping ctest; the next
    # ctest lists the program again.
    message(WARNING "${program} --gtest_list_tests: ${result}\n${errors}")
    file(REMOVE "${tests_file}")
    return()
  endif()

  set(commands "")
  set(suite "")
  set(suite_tests "")
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
  foreach(line IN LISTS listing)
    if(line MATCHES "^  ([^ ]+)")
      # A test: its name without the parameter's comment.
      list(APPEND suite_tests "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ #]+)\\.( *#.*)?$")
      add_suite()
      set(suite "${CMAKE_MATCH_1}")
      set(suite_tests "")
    endif()
  endforeach()
  add_suite()
  file(WRITE "${tests_file}.new" "${commands}")
  # Renamed into place whole, as two ctest runs may list at the same time.
  file(RENAME "${tests_file}.new" "${tests_file}")
endfunction()

# Adds the commands for the suite just listed.
macro(add_suite)
  if(NOT suite STREQUAL "" AND NOT suite IN_LIST excluded)
    set(together "")
    foreach(test IN LISTS suite_tests)
      if(NOT per_suite OR suite IN_LIST separate OR "${suite}.${test}" IN_LIST separate)
        add_one_test("${suite}.${test}" "${suite}.${test}" 1)
      else()
        list(APPEND together "${test}")
      endif()
    endforeach()
    if(together)
      # Named by the filter it runs; the tests run alone are left out of it.
      set(filter "${suite}.*")
      set(alone "")
      foreach(test IN LISTS suite_tests)
        if(NOT test IN_LIST together)
          list(APPEND alone "${suite}.${test}")
        endif()
      endforeach()
      if(alone)
        list(JOIN alone ":" alone)
        string(APPEND filter "-${alone}")
      endif()
      list(LENGTH together count)
      add_one_test("${suite}.*" "${filter}" ${count})
    endif()
  endif()
endmacro()

# A test of the given number of the program's tests, with the time for all of them.
macro(add_one_test name filter count)
  math(EXPR limit "${timeout} * ${count}")
  if(most GREATER 0 AND limit GREATER most)
    set(limit ${most})
  endif()
  string(APPEND commands
    "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ${properties} TIMEOUT ${limit})\n")
endmacro()

if(NOT EXISTS "${program}")
  add_test("${target}_NOT_BUILT" "${target}_NOT_BUILT")
else()
  if(NOT EXISTS "${tests_file}" OR
     NOT "${tests_file}" IS_NEWER_THAN "${program}" OR
     NOT "${tests_file}" IS_NEWER_THAN "${settings}" OR
     NOT "${tests_file}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    write_listed_tests()
  endif()
  if(EXISTS "${tests_file}")
    include("${tests_file}")
  else()
    add_test("${target}_NOT_LISTED" "${target}_NOT_LISTED")
  endif()
endif()
cmake_policy(POP)
