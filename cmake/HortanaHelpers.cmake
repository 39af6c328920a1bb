# Shared CMake helpers: one static library per layer, QML feature modules,
# tests and benchmarks. Sources are found by glob so that adding a file
# needs no edit of a shared CMakeLists.txt.

set(HORTANA_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# Qt headers every layer leans on; precompiled once per library.
set(HORTANA_PCH_CORE <QObject> <QString> <QList> <QHash> <QDateTime> <QVariant> <memory> <optional> <expected> <vector> <functional> <nlohmann/json.hpp>)

# hortana_layer(<name> DIR <dir> [PCH <headers>...] LIBS <libs>...)
function(hortana_layer name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;PCH" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  if(NOT srcs)
    # A layer with no code yet still has to link.
    set(stub ${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name}: no sources yet.\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${HORTANA_WARNINGS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  else()
    target_precompile_headers(${name} PRIVATE ${HORTANA_PCH_CORE})
  endif()
  hortana_unity(${name})
endfunction()

# hortana_qml_module(<Feature> [LIBS ...] [RESOURCES ...])
# Builds the QML module Hortana.<Feature> from the *.qml, *.cpp and *.h files
# of the calling folder, as a static plugin; every plugin is imported into the
# app and the UI tests through a generated source file. Mark singletons with
# QT_QML_SINGLETON_TYPE on the file before calling.
function(hortana_qml_module feature)
  cmake_parse_arguments(ARG "" "" "RESOURCES;LIBS" ${ARGN})
  file(GLOB_RECURSE ARG_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml *.js)
  file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  string(TOLOWER ${feature} lower)
  set(target hortana_qml_${lower})
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI Hortana.${feature}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    QML_FILES ${ARG_QML_FILES}
    SOURCES ${ARG_SOURCES}
    RESOURCES ${ARG_RESOURCES}
  )
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC hortana_presentation ${ARG_LIBS})
  target_compile_options(${target} PRIVATE ${HORTANA_WARNINGS})
  # Bindings as byte code: the C++ that qmlcachegen writes otherwise costs
  # seconds of compile time per QML file for no gain a user would notice.
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS "--only-bytecode")
  hortana_unity(${target})
  set_property(GLOBAL APPEND PROPERTY HORTANA_QML_PLUGINS ${target}plugin)
  set_property(GLOBAL APPEND PROPERTY HORTANA_QML_PLUGIN_CLASSES Hortana_${feature}Plugin)
endfunction()

# Writes a source file that imports every static QML plugin and returns the
# plugin targets, for the app and the UI tests to link.
function(hortana_qml_plugin_imports out_source out_libs)
  get_property(plugins GLOBAL PROPERTY HORTANA_QML_PLUGINS)
  get_property(classes GLOBAL PROPERTY HORTANA_QML_PLUGIN_CLASSES)
  set(content "// Generated: imports the static QML feature modules.\n#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(cls IN LISTS classes)
    string(APPEND content "Q_IMPORT_QML_PLUGIN(${cls})\n")
  endforeach()
  set(file ${CMAKE_BINARY_DIR}/generated/hortana_qml_plugins.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
  set(${out_source} ${file} PARENT_SCOPE)
  set(${out_libs} ${plugins} PARENT_SCOPE)
endfunction()
