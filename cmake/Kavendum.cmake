# Shared build helpers: warnings, QML modules in static libraries, tests.

set(KAV_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# A static library of plain C++ (optionally with Qt meta-objects).
function(kav_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  # A library's files compile as one translation unit: Qt's and QCoro's headers are parsed once
  # per library instead of once per file, which was most of the build. For the same reason each
  # source ends by including its header's meta-object code (`#include "moc_x.cpp"`); otherwise
  # it compiles in a unit of its own that parses Qt's headers again.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  target_compile_options(${target} PRIVATE ${KAV_WARNINGS})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# A static library that is also a QML module (URI Kavendum.X) and its own static plugin: the
# plugin class compiles in the library's unit rather than in a library of its own. The plugin is
# recorded so every executable that shows QML can import the modules (see kav_link_qml_modules).
function(kav_add_qml_library target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;LIBS;IMPORTS" ${ARGN})
  add_library(${target} STATIC)
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  string(REPLACE "." "_" plugin_class "${ARG_URI}")
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt-project.org/imports
    OUTPUT_DIRECTORY "${KAV_QML_OUTPUT_DIR}/${uri_path}"
    CLASS_NAME ${plugin_class}Plugin
    PLUGIN_TARGET ${target}
    SOURCES ${ARG_SOURCES}
    QML_FILES ${ARG_QML_FILES}
    RESOURCES ${ARG_RESOURCES}
    IMPORTS ${ARG_IMPORTS}
    NO_PLUGIN_OPTIONAL
  )
  # A static plugin's metadata symbols are named after its class, so several can share a binary.
  target_compile_definitions(${target} PRIVATE QT_STATICPLUGIN)
  target_compile_options(${target} PRIVATE ${KAV_WARNINGS})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick ${ARG_LIBS})
  # The native code qmlcachegen writes for bindings, one C++ file per QML file, took over a third
  # of the build. QML is compiled to bytecode only, and a module's files, ours and the generated
  # ones, compile as one translation unit: Qt's headers are parsed once per module.
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  # The module's helper targets (resources, cached QML, plugin initialiser) hold no meta-objects:
  # without a moc scan and an empty moc unit each, a module costs four build steps fewer.
  foreach(helper ${target}_resources_1 ${target}_resources_2 ${target}_resources_3 ${target}_qmlcache
          ${target}_init)
    if(TARGET ${helper})
      set_target_properties(${helper} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    endif()
  endforeach()
  # Qt's plugin initialiser only imports the plugin, which every executable showing QML already
  # does through kav_link_qml_modules; its unit parsed QtCore's headers for that one line.
  if(TARGET ${target}_init)
    set_property(TARGET ${target}_init PROPERTY SOURCES "${PROJECT_SOURCE_DIR}/cmake/no_plugin_init.cpp")
  endif()
  set_property(GLOBAL APPEND PROPERTY KAV_QML_PLUGINS "${target}")
  set_property(GLOBAL APPEND PROPERTY KAV_QML_PLUGIN_CLASSES "${plugin_class}Plugin")
endfunction()

# Links QML modules declared so far into an executable and generates the static plugin imports
# for it: every module, or only those named (the last part of the URI with dots as underscores,
# e.g. Design Widgets). Call it for executables declared after src/.
function(kav_link_qml_modules target)
  get_property(plugins GLOBAL PROPERTY KAV_QML_PLUGINS)
  get_property(classes GLOBAL PROPERTY KAV_QML_PLUGIN_CLASSES)
  set(wanted)
  foreach(module IN LISTS ARGN)
    list(APPEND wanted "Kavendum_${module}Plugin")
  endforeach()
  set(content "// Generated: static QML plugin imports.\n#include <QtQml/qqmlextensionplugin.h>\n")
  set(linked)
  list(LENGTH classes count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET classes ${i} cls)
    list(GET plugins ${i} plugin)
    if(wanted AND NOT cls IN_LIST wanted)
      continue()
    endif()
    string(APPEND content "Q_IMPORT_QML_PLUGIN(${cls})\n")
    list(APPEND linked ${plugin})
    list(REMOVE_ITEM wanted ${cls})
  endforeach()
  if(wanted)
    message(FATAL_ERROR "${target}: no QML module for ${wanted}")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_qml_imports.cpp")
  file(GENERATE OUTPUT "${out}" CONTENT "${content}")
  target_sources(${target} PRIVATE "${out}")
  target_link_libraries(${target} PRIVATE ${linked})
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    set(keep "${PROJECT_SOURCE_DIR}/cmake/keep_vulkan_driver_loaded.cpp")
    target_sources(${target} PRIVATE "${keep}")
    set_source_files_properties("${keep}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()

# A GoogleTest executable registered with CTest, each test case on its own with a time-out.
# QML: the test shows windows and links every QML module; QML_MODULES: only the modules named
# (see kav_link_qml_modules), so a broken screen elsewhere does not keep it from building.
# A window test binary is one CTest entry: each process pays about a second for its first window
# (the software Vulkan device, shader pipelines, fonts), which a process per case would repeat.
# Window tests share one display, so they take turns on it (a lock), while tests without a window
# run beside them, each case on its own. DISPLAY: a test without a window of its own that starts a
# program which shows one takes its turn too (a window that comes up beside a window test takes
# its keyboard focus). Tests on the real-time sound server run alone (SERIAL): sharing the two
# cores makes their timing drift.
# Tests without a window share a few executables (one per area): each executable's unit parses
# GoogleTest and Qt's test headers again (about 8 s) and links once more. A later call with the
# name of an existing test executable adds its sources and libraries to it; the first call
# decides its time-out and whether it runs alone.
function(kav_add_gtest target)
  cmake_parse_arguments(ARG "QML;SERIAL;DISPLAY" "TIMEOUT" "SOURCES;LIBS;QML_MODULES" ${ARGN})
  if(TARGET ${target})
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    return()
  endif()
  if(ARG_QML_MODULES)
    set(ARG_QML TRUE)
  endif()
  if(NOT ARG_TIMEOUT)
    if(ARG_QML)
      set(ARG_TIMEOUT 300)
    else()
      set(ARG_TIMEOUT 120)
    endif()
  endif()
  if(ARG_QML)
    add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:kav_test_main_gui>)
  else()
    add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:kav_test_main>)
  endif()
  target_compile_options(${target} PRIVATE ${KAV_WARNINGS})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE kav_test_support GTest::gmock Qt6::Gui ${ARG_LIBS})
  if(ARG_QML)
    target_link_libraries(${target} PRIVATE Qt6::Quick Qt6::QuickControls2 Qt6::QuickTest)
    kav_link_qml_modules(${target} ${ARG_QML_MODULES})
  endif()
  # QtTest's checks (QVERIFY, QCOMPARE, QTRY_*) pass silently under GoogleTest unless remapped:
  # every test file gets the remapping first, so no check can be written that does not count.
  # A test's files share one translation unit: GoogleTest and Qt are parsed once, not per file.
  # The remapping goes into that unit rather than onto the command line, where it would also
  # make every generated moc unit parse QtTest and GoogleTest.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0
    UNITY_BUILD_CODE_BEFORE_INCLUDE "#include \"${PROJECT_SOURCE_DIR}/tests/support/qt_checks_in_gtest.h\"")
  if(ARG_SERIAL)
    set(run_serial TRUE)
  else()
    set(run_serial FALSE)
  endif()
  if(ARG_QML)
    add_test(NAME ${target} COMMAND ${target})
    # Started first: they take turns on the display, so the other core runs the rest beside them
    # instead of waiting for a chain of window tests at the end.
    set_tests_properties(${target} PROPERTIES TIMEOUT ${ARG_TIMEOUT} RUN_SERIAL ${run_serial} RESOURCE_LOCK display
      COST 1000)
  else()
    set(display_lock)
    if(ARG_DISPLAY)
      set(display_lock RESOURCE_LOCK display)
    endif()
    gtest_discover_tests(${target}
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${ARG_TIMEOUT} RUN_SERIAL ${run_serial} ${display_lock})
  endif()
endfunction()
