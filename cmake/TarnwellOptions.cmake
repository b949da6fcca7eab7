# Warning and sanitizer flags shared by every target of ours, applied through
# tw_target_defaults() so third-party code keeps its own settings.
add_library(tw_defaults INTERFACE)
target_compile_options(tw_defaults INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(tw_defaults INTERFACE
  QT_NO_URL_CAST_FROM_STRING QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
# Batches include each file by its absolute path, and __FILE__ (QCOMPARE,
# Q_ASSERT, our own failure reports) would hold it: relative to the source tree,
# a clone in another folder compiles to the same objects and hits the same
# compiler-cache entries.
target_compile_options(tw_defaults INTERFACE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(TW_WERROR)
  target_compile_options(tw_defaults INTERFACE -Werror)
endif()
# Test code (a target whose TW_TEST_CODE is set) compiles alike in every tree,
# as in a Debug one, whatever the tree's build type and sanitizers: a tree built
# after another takes its test objects from the compiler cache. The build
# type's flags therefore reach the other targets through a compile option.
set(tw_test_code "$<BOOL:$<TARGET_PROPERTY:TW_TEST_CODE>>")
separate_arguments(tw_test_code_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS_DEBUG}")
add_compile_options("$<${tw_test_code}:${tw_test_code_flags}>")
string(TOUPPER "${CMAKE_BUILD_TYPE}" tw_build_type)
if(tw_build_type)
  separate_arguments(tw_build_type_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS_${tw_build_type}}")
  set(CMAKE_CXX_FLAGS_${tw_build_type} "")
  add_compile_options("$<$<NOT:${tw_test_code}>:${tw_build_type_flags}>")
endif()
# Line tables are enough for a backtrace and cost far less to compile and link
# than full debug information.
if(TW_LINE_TABLES)
  add_compile_options(-g1)
endif()
# lld links the many test programs in a fraction of the default linker's time.
find_program(TW_LLD NAMES ld.lld)
if(TW_LLD)
  add_link_options(-fuse-ld=lld)
endif()
if(TW_SANITIZE)
  add_compile_options("$<$<NOT:${tw_test_code}>:-fsanitize=address,undefined;-fno-omit-frame-pointer;-fno-sanitize-recover=undefined>")
  add_link_options(-fsanitize=address,undefined)
endif()

# The Qt headers nearly every file of a layer reads, parsed once per library.
set(TW_PCH_CORE <QString> <QStringList> <QList> <QHash> <QObject> <QPointer> <QDateTime> <QDir> <QFile> <QFileInfo>)
set(TW_PCH_NETWORK ${TW_PCH_CORE} <QTimer> <QTcpServer> <QSslSocket>)
set(TW_PCH_WIDGETS ${TW_PCH_CORE} <QApplication> <QWidget> <QPainter> <QKeyEvent> <QMenu>)

# A static library of one layer of the program. PCH names the header set its
# files share: CORE, NETWORK or WIDGETS.
function(tw_add_library name)
  cmake_parse_arguments(L "" "PCH" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE tw_defaults ${L_PRIVATE_LIBS})
  # A unity batch reads these headers once anyway: there the precompiled
  # header would only add its own build and its load.
  if(L_PCH AND NOT CMAKE_UNITY_BUILD)
    target_precompile_headers(${name} PRIVATE ${TW_PCH_${L_PCH}})
  endif()
  if(CMAKE_UNITY_BUILD)
    tw_batch_moc_collection(${name})
  endif()
endfunction()

# AUTOMOC compiles the moc files of a target's headers in one file of their own,
# which reads the Qt headers once more, and keeps that file out of the batches.
# A source that includes it joins a batch instead.
function(tw_batch_moc_collection name)
  set(collection ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp)
  set(batched ${CMAKE_CURRENT_BINARY_DIR}/${name}_mocs.cpp)
  file(CONFIGURE OUTPUT ${batched} CONTENT "#include \"${name}_autogen/mocs_compilation.cpp\"\n")
  set_source_files_properties(${collection} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${name} PRIVATE ${batched})
endfunction()

# Every AUTOMOC target of the tree below DIR runs moc through a wrapper that
# leaves out the compiler's own include folders (see the wrapper's comment).
function(tw_automoc_without_system_headers dir)
  get_target_property(TW_MOC Qt6::moc IMPORTED_LOCATION)
  list(TRANSFORM CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES PREPEND -I OUTPUT_VARIABLE flags)
  list(JOIN flags " " TW_COMPILER_INCLUDE_FLAGS)
  set(wrapper ${PROJECT_BINARY_DIR}/moc-without-system-headers)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-without-system-headers.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  tw_set_automoc_executable(${dir} ${wrapper})
endfunction()

function(tw_set_automoc_executable dir wrapper)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tw_set_automoc_executable(${subdir} ${wrapper})
  endforeach()
endfunction()

# A module the program loads when it first needs it, so that a start binds
# none of the libraries only the module links. It is built where it is
# installed relative to the program (lib/tarnwell/ beside bin/), so one path
# relative to the program's folder finds it in the build tree and installed.
# The library that loads it gets that path as the definition DEFINE and
# depends on it, so whatever links that library finds the module built. The
# module links no library of the program's own: it would hold a second copy
# of their globals.
include(GNUInstallDirs)
set(TW_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/tarnwell)
file(RELATIVE_PATH TW_MODULE_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${TW_MODULE_DIR})
function(tw_add_module name)
  cmake_parse_arguments(M "" "FILE_NAME;LOADED_BY;DEFINE" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE tw_defaults ${M_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${M_FILE_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/${TW_MODULE_DIR_FROM_BIN})
  if(CMAKE_UNITY_BUILD)
    tw_batch_moc_collection(${name})
  endif()
  target_compile_definitions(${M_LOADED_BY} PRIVATE
    "${M_DEFINE}=\"${TW_MODULE_DIR_FROM_BIN}/$<TARGET_FILE_NAME:${name}>\"")
  add_dependencies(${M_LOADED_BY} ${name})
  install(TARGETS ${name} LIBRARY DESTINATION ${TW_MODULE_DIR})
endfunction()
