# Warning and sanitizer flags shared by every target of ours, applied through
# tw_target_defaults() so third-party code keeps its own settings.
add_library(tw_defaults INTERFACE)
target_compile_options(tw_defaults INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(tw_defaults INTERFACE
  QT_NO_URL_CAST_FROM_STRING QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
if(TW_WERROR)
  target_compile_options(tw_defaults INTERFACE -Werror)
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
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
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
  if(L_PCH)
    target_precompile_headers(${name} PRIVATE ${TW_PCH_${L_PCH}})
  endif()
endfunction()
