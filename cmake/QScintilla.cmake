# Debian's QScintilla for Qt 6 ships no CMake package: wrap it in an imported target.
# Its headers sit beside Qt's own, in the multiarch folder of the machine.
get_target_property(tw_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(tw_qt_header_roots)
foreach(dir IN LISTS tw_qt_core_includes)
  get_filename_component(parent "${dir}" DIRECTORY)
  list(APPEND tw_qt_header_roots "${parent}")
endforeach()
if(CMAKE_LIBRARY_ARCHITECTURE)
  list(APPEND tw_qt_header_roots /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/qt6)
endif()
find_path(QSCINTILLA_INCLUDE_DIR Qsci/qsciscintilla.h PATHS ${tw_qt_header_roots})
find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
if(NOT QSCINTILLA_INCLUDE_DIR OR NOT QSCINTILLA_LIBRARY)
  message(FATAL_ERROR "QScintilla for Qt 6 not found (package libqscintilla2-qt6-dev)")
endif()
add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
set_target_properties(QScintilla::QScintilla PROPERTIES
  IMPORTED_LOCATION ${QSCINTILLA_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${QSCINTILLA_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES "Qt6::Widgets;Qt6::PrintSupport")
