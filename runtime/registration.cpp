#include "runtime/registration.h"

#include "runtime/registration_table.h"

namespace daykit::runtime {
namespace {

// Zero-initialised before any constructor runs, so a library's load routine
// may register from its own constructor.
constinit RegistrationTable registrations{};

}  // namespace

const RegistrationTable& RegistrationsTestOnly() {
  return registrations;
}

void ClearRegistrationsTestOnly() {
  registrations = RegistrationTable{};
}

bool RegisterModule(InstanceHandle instance, const ModuleRecord& module) {
  RegistrationTable& table = registrations;
  if (instance == nullptr || table.count == kRegistrationCapacity) return false;
  table.entries[table.count++] = Registration{instance, &module, false};
  if (module.initialise != nullptr) {
    const InstanceHandle outer = table.registering;
    table.registering = instance;
    module.initialise(0);
    table.registering = outer;
  }
  return true;
}

void DeregisterModule(InstanceHandle instance) {
  RegistrationTable& table = registrations;
  for (int i = 0; i < table.count; ++i) {
    if (table.entries[i].instance != instance) continue;
    for (int j = i + 1; j < table.count; ++j) {
      table.entries[j - 1] = table.entries[j];
    }
    --table.count;
    return;
  }
}

void InitialiseServices(InstanceHandle instance) {
  // The value services need no setting up; what is recorded is that the
  // library asked, as the load contract (load_contract.h) promises.
  RegistrationTable& table = registrations;
  for (int i = table.count - 1; i >= 0; --i) {
    if (table.entries[i].instance == instance) {
      table.entries[i].services_ready = true;
      return;
    }
  }
}

InstanceHandle RegisteringInstance() {
  return registrations.registering;
}

}  // namespace daykit::runtime
