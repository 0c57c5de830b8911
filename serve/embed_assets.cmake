# Writes the web map's files as byte arrays in a C++ source file, the table
# that web_assets.h declares.
#   cmake -DOUTPUT=file.cpp -DLIST=assets.list -P embed_assets.cmake
# where each line of the list is "request path|content type|file".
# Text types are served as UTF-8.
file(STRINGS "${LIST}" ASSETS)
set(body "")
set(table "")
set(index 0)
foreach(asset IN LISTS ASSETS)
  string(REPLACE "|" ";" parts "${asset}")
  list(GET parts 0 path)
  list(GET parts 1 type)
  list(GET parts 2 file)
  if(type MATCHES "^text/")
    string(APPEND type "; charset=utf-8")
  endif()
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){24})" "\\1\n" bytes "${bytes}")
  string(APPEND body "const char asset${index}[] = {\n${bytes}'\\0'};\n")
  string(APPEND table "    {\"${path}\", \"${type}\", std::string_view(asset${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Made by serve/embed_assets.cmake from the web map's files.\n"
"#include \"serve/web_assets.h\"\n\n"
"namespace halcyra {\n\nnamespace {\n\n${body}\n"
"const WebAsset assets[] = {\n${table}};\n\n}  // namespace\n\n"
"std::span<const WebAsset> WebAssets() { return assets; }\n\n}  // namespace halcyra\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
