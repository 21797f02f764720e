# cmake -DHEADER=NorvaCodec.h -DOUTPUT=forwarders.cpp -P forwarders.cmake
#
# Writes one forwarder per exported function of the header: same name and parameters, calling the
# loaded library's function. Forwarders are weak: a definition of the same function linked into an
# executable (a test's recording double, the library's own archive) takes their place. The header declares one function per NC_API ... ; with named parameters
# and no function-pointer parameters (callbacks go through typedefs).
file(READ ${HEADER} text)
string(REGEX REPLACE "//[^\n]*" "" text "${text}")
string(REGEX REPLACE "#define NC_API[^\n]*" "" text "${text}")
string(REGEX REPLACE "[\n\t ]+" " " text "${text}")
string(REGEX MATCHALL "NC_API [^;]*" declarations "${text}")

set(out "// Generated from NorvaCodec.h by forwarders.cmake; do not edit.\n")
string(APPEND out "#include \"NorvaCodec.h\"\n#include \"NorvaCodecLoader.h\"\n")
set(count 0)
foreach(declaration IN LISTS declarations)
  if(NOT declaration MATCHES "^NC_API (.*[ *])(Nc[A-Za-z0-9_]+) ?\\((.*)\\)$")
    message(FATAL_ERROR "cannot read the declaration: ${declaration}")
  endif()
  set(result "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(parameters "${CMAKE_MATCH_3}")
  string(STRIP "${parameters}" parameters)
  set(arguments "")
  if(NOT parameters STREQUAL "" AND NOT parameters STREQUAL "void")
    string(REPLACE "," ";" parameterList "${parameters}")
    foreach(parameter IN LISTS parameterList)
      string(STRIP "${parameter}" parameter)
      if(parameter MATCHES "\\(" OR NOT parameter MATCHES "[ *]([A-Za-z_][A-Za-z0-9_]*)$")
        message(FATAL_ERROR "${name}: a parameter without a name or of a type this script cannot forward: ${parameter}")
      endif()
      list(APPEND arguments "${CMAKE_MATCH_1}")
    endforeach()
  endif()
  string(REPLACE ";" ", " arguments "${arguments}")
  string(APPEND out "\nextern \"C\" __attribute__((weak)) ${result}${name}(${parameters})\n{\n"
    "    static const auto call = reinterpret_cast<decltype(&${name})>(NorvaCodecLoader::function(\"${name}\"));\n"
    "    return call(${arguments});\n}\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no NC_API declarations in ${HEADER}")
endif()

# Rewritten only when it changes, so a comment edit in the header does not rebuild the program.
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL out)
  file(WRITE ${OUTPUT} "${out}")
endif()
