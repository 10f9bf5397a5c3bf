/* A C host that includes the whole of <windows.h>, propidl.h's CADATE type
 * included, beside daykit.h, in the order DAYKIT_HEADER_FIRST chooses. */
/* clang-format off: the order is the point */
#if defined(DAYKIT_HEADER_FIRST)
#include <windows.h>

#include "daykit.h"
#else
#include <windows.h>

#include "daykit.h"
#endif
/* clang-format on */

/* Windows' own CADATE, next to everything daykit.h declares for binding. */
CADATE ole_date;
DaykitCadateFn cadate_entry;
DaykitEntryPoints entry_points;

int bind_beside_windows_h(HMODULE library) {
  return daykit_bind_all(library, DAYKIT_EDITION32, &entry_points) == 0 &&
         daykit_bind_ordinal(library, 5, DAYKIT_EDITION32) != NULL;
}
