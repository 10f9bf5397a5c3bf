// The 16-bit edition's start-up steps of the load contract, as the shipped
// library runs them. The platform's loader has already mapped the library's
// data and the run-time is linked in, so there is no local heap to set up and
// no run-time to start: both steps succeed.
#include "runtime/load_contract.h"

namespace daykit::runtime {

bool InitialiseLocalHeap(std::uint16_t, std::uint16_t) {
  return true;
}

bool LibraryStartupCall(int, int, int) {
  return true;
}

}  // namespace daykit::runtime
