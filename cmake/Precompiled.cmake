# Precompiled headers. Most of a translation unit's compile time went to parsing the same Qt and standard
# headers again: each library target precompiles the ones of the Qt modules it links, once for all its
# files, and every test program reuses one set made by test_support (tests/CMakeLists.txt).
#
# Only headers most files of such a target include anyway are listed; what a file needs it still includes
# itself, so that it does not come to depend on this list.

set(NORVA_PCH_STD
  <algorithm> <atomic> <cstdint> <cstring> <functional> <map> <memory> <mutex> <string> <vector>)
set(NORVA_PCH_QT_CORE
  <QCoreApplication> <QDebug> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QPointer> <QString>
  <QStringList> <QTimer> <QUrl> <QVariant> <QVector>)
set(NORVA_PCH_QT_GUI
  <QColor> <QFont> <QFontMetrics> <QImage> <QKeyEvent> <QMouseEvent> <QPainter> <QPixmap>)
set(NORVA_PCH_QT_WIDGETS
  <QApplication> <QDialog> <QLabel> <QLineEdit> <QWidget>)

# The headers for a target that links the given Qt modules (none: the standard library's alone).
function(norva_pch_headers out)
  set(headers ${NORVA_PCH_STD})
  if("Qt5::Core" IN_LIST ARGN OR "Qt5::Gui" IN_LIST ARGN OR "Qt5::Widgets" IN_LIST ARGN)
    list(APPEND headers ${NORVA_PCH_QT_CORE})
  endif()
  if("Qt5::Gui" IN_LIST ARGN OR "Qt5::Widgets" IN_LIST ARGN)
    list(APPEND headers ${NORVA_PCH_QT_GUI})
  endif()
  if("Qt5::Widgets" IN_LIST ARGN)
    list(APPEND headers ${NORVA_PCH_QT_WIDGETS})
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Gives each library target of a source folder its own precompiled headers, chosen by the Qt modules it
# links. A target of a few files gains nothing from it and is left alone.
function(norva_precompile_folder folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 4)
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links)
    endif()
    norva_pch_headers(headers ${links})
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()

# Compiles each library target of a source folder in batches of files (CMake's unity build): a batch
# loads the precompiled header, parses our own headers and emits the inline code of both once instead of
# once per file. On a busy machine loading the precompiled header alone cost a lib file half its compile.
# A developer wanting one object per file configures with -DNORVA_UNITY=OFF.
option(NORVA_UNITY "Compile library targets in batches of files" ON)
function(norva_unity_folder folder)
  if(NOT NORVA_UNITY)
    return()
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY)$")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endforeach()
endfunction()
