// The exported entry points: plain C functions under the edition's names, each
// handing on to the function that does the work. Both the functions and their
// targets are written from the header's export table.
#include "core/entry_point_bodies.h"
#include "daykit.h"

// The header's version is the project's (CMake passes its parts in).
static_assert(DAYKIT_VERSION_MAJOR == DAYKIT_PROJECT_VERSION_MAJOR &&
                  DAYKIT_VERSION_MINOR == DAYKIT_PROJECT_VERSION_MINOR &&
                  DAYKIT_VERSION_PATCH == DAYKIT_PROJECT_VERSION_PATCH,
              "include/daykit.h and the project's version disagree");

#define DAYKIT_FORWARD_(result, name32, name16, parameters, arguments)   \
  DAYKIT_API result DAYKIT_CALL DAYKIT_NAME(name32, name16) parameters { \
    return daykit::entry_points::name32 arguments;                       \
  }

extern "C" {
#include "forwarders.inc"
}  // extern "C"
