# cmake -DFOLDER=... -DOUTPUT=... -DNAMESPACE=... -DFUNCTION=... -P EmbedImages.cmake
# Writes a C++ source holding the folder's PNG files as one built-in entry table, sorted by name.
file(GLOB files RELATIVE ${FOLDER} ${FOLDER}/*.png)
list(SORT files)
list(LENGTH files count)
set(data "")
set(entries "")
set(index 0)
foreach(name IN LISTS files)
  file(READ ${FOLDER}/${name} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND data "const unsigned char image${index}[] = {${bytes}};\n")
  string(APPEND entries "    {image${index}, ${size}, kvo::util::EmbeddedEntry::Stored, L\"${name}\"},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "No PNG files in ${FOLDER}")
endif()
file(WRITE ${OUTPUT}.tmp "// Generated from the PNG files of ${FOLDER}; do not edit.
#include \"kvo/util/embeddedarchive.h\"

namespace {

${data}
const kvo::util::EmbeddedEntry entries[] = {
${entries}};

} // namespace

namespace ${NAMESPACE} {

const kvo::util::EmbeddedTable& ${FUNCTION}()
{
    static const kvo::util::EmbeddedTable table{entries, ${count}};
    return table;
}

} // namespace ${NAMESPACE}
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
