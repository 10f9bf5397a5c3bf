/* The floor of every measurement: the cheapest entry point a host can call
 * through a dlsym pointer. */
#include <stdint.h>

__attribute__((visibility("default"))) int32_t Floor(int32_t value) {
  return value;
}
