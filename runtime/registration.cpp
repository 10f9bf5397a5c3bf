#include "runtime/registration.h"

namespace daykit::runtime {
namespace {

struct Registration {
  InstanceHandle instance;
  const ModuleRecord* module;
  bool services_ready;
};

constexpr int kCapacity = 8;

struct Registry {
  Registration entries[kCapacity];
  int count;
  InstanceHandle registering;
  int heap_inits;
  std::uint16_t heap_size;
  int startup_calls;
  int startup_args[3];
  bool heap_fails;
  bool startup_call_fails;
};

// Zero-initialised before any constructor runs, so a library's load routine
// may register from its own constructor.
Registry g_registry;

}  // namespace

bool RegisterModule(InstanceHandle instance, const ModuleRecord& module) {
  if (instance == nullptr || g_registry.count == kCapacity) return false;
  g_registry.entries[g_registry.count++] = Registration{instance, &module, false};
  if (module.initialise != nullptr) {
    const InstanceHandle outer = g_registry.registering;
    g_registry.registering = instance;
    module.initialise(0);
    g_registry.registering = outer;
  }
  return true;
}

void DeregisterModule(InstanceHandle instance) {
  for (int i = 0; i < g_registry.count; ++i) {
    if (g_registry.entries[i].instance != instance) continue;
    for (int j = i + 1; j < g_registry.count; ++j) {
      g_registry.entries[j - 1] = g_registry.entries[j];
    }
    --g_registry.count;
    return;
  }
}

void InitialiseServices(InstanceHandle instance) {
  // The value services need no setting up; what is recorded is that the
  // library asked, which is what its load contract promises.
  for (int i = g_registry.count - 1; i >= 0; --i) {
    if (g_registry.entries[i].instance == instance) {
      g_registry.entries[i].services_ready = true;
      return;
    }
  }
}

InstanceHandle RegisteringInstance() {
  return g_registry.registering;
}

bool InitialiseLocalHeap(std::uint16_t, std::uint16_t heap_size) {
  ++g_registry.heap_inits;
  g_registry.heap_size = heap_size;
  return !g_registry.heap_fails;
}

bool LibraryStartupCall(int version, int stack_size, int flags) {
  ++g_registry.startup_calls;
  g_registry.startup_args[0] = version;
  g_registry.startup_args[1] = stack_size;
  g_registry.startup_args[2] = flags;
  return !g_registry.startup_call_fails;
}

RegistrationProbe ProbeRegistration(InstanceHandle instance) {
  RegistrationProbe probe{};
  for (int i = 0; i < g_registry.count; ++i) {
    const Registration& r = g_registry.entries[i];
    if (r.instance != instance) continue;
    ++probe.registrations;
    probe.services_ready += r.services_ready;
    probe.module_name = r.module->name;
  }
  probe.heap_inits = g_registry.heap_inits;
  probe.heap_size = g_registry.heap_size;
  probe.startup_calls = g_registry.startup_calls;
  for (int i = 0; i < 3; ++i) probe.startup_args[i] = g_registry.startup_args[i];
  return probe;
}

void ResetRegistration() {
  g_registry = Registry{};
}

void SetStartupFaults(bool heap_fails, bool startup_call_fails) {
  g_registry.heap_fails = heap_fails;
  g_registry.startup_call_fails = startup_call_fails;
}

}  // namespace daykit::runtime
