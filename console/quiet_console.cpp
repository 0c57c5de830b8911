/*
 * Output is dropped but reported as written.
 */
#include "console/quiet_console.h"

namespace halcyra {

DiscardBuffer::int_type DiscardBuffer::overflow(int_type c) {
  // Returning c unchanged would report failure for eof.
  return traits_type::not_eof(c);
}

std::streamsize DiscardBuffer::xsputn(const char* /*text*/, std::streamsize count) {
  return count;
}

}  // namespace halcyra
