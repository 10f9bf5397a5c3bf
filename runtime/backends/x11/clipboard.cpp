// The desktop's CLIPBOARD selection, outside the toolkit.
//
// X has no clipboard store: a copied text lives in the program that owns the
// selection, and only as long as it answers requests. A popup's window and
// event loop are gone soon after Copy, so the text is served by a small thread
// of ours with its own connection (xcb, whose errors come back as values and
// never reach the host's Xlib handlers). The thread serves until another
// program takes the clipboard, a clipboard manager has saved the text (the
// SAVE_TARGETS convention; the manager then holds it), the connection fails,
// or the process ends (the popup module is never unloaded). This is the
// module's one thread.
//
// Reading asks the owner for the text and waits for the answer, at most about
// a second; no answer reads as the empty text.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/backends/x11/x11.h"
#include "runtime/platform/deadline.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kReadBound = std::chrono::milliseconds(1000);
constexpr auto kOwnBound = std::chrono::milliseconds(1000);
constexpr std::size_t kReadLimit = 1 << 16;  // bytes read from a pasted text

struct Atoms {
  xcb_atom_t clipboard, targets, utf8, text, string, plain_utf8, timestamp, multiple, atom_pair,
      incr, manager, save_targets, property;
};

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

Atoms InternAtoms(xcb_connection_t* c) {
  return {Intern(c, "CLIPBOARD"),         Intern(c, "TARGETS"),
          Intern(c, "UTF8_STRING"),       Intern(c, "TEXT"),
          xcb_atom_t{XCB_ATOM_STRING},    Intern(c, "text/plain;charset=utf-8"),
          Intern(c, "TIMESTAMP"),         Intern(c, "MULTIPLE"),
          Intern(c, "ATOM_PAIR"),         Intern(c, "INCR"),
          Intern(c, "CLIPBOARD_MANAGER"), Intern(c, "SAVE_TARGETS"),
          Intern(c, "DAYKIT_SELECTION")};
}

// A connection with one unmapped window that hears property changes.
struct Connection {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = 0;
  Atoms atoms{};

  bool Open() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    int screen_number = 0;
    // The serving thread may connect after its popup has ended. xcb waits
    // without a bound: the server is asked first, within one.
    HoldLowDescriptors();
    if (ServerAccepts(name)) c = xcb_connect(name, &screen_number);
    ReleaseLowDescriptors();
    if (c == nullptr || xcb_connection_has_error(c)) return false;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_number && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem == 0) return false;
    window = xcb_generate_id(c);
    uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, it.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    atoms = InternAtoms(c);
    return !xcb_connection_has_error(c);
  }
  ~Connection() {
    if (c != nullptr) xcb_disconnect(c);
  }

  // The next event, waiting at most until the deadline; null on time-out or
  // a failed connection. wake, when not -1, also ends the wait.
  xcb_generic_event_t* Wait(Clock::time_point deadline, int wake = -1, bool forever = false) {
    for (;;) {
      if (xcb_generic_event_t* e = xcb_poll_for_event(c)) return e;
      if (xcb_connection_has_error(c)) return nullptr;
      pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wake, POLLIN, 0}};
      int ready = poll(fds, wake >= 0 ? 2 : 1, forever ? -1 : MillisecondsLeft(deadline));
      if (ready == 0) return nullptr;
      if (ready > 0 && wake >= 0 && (fds[1].revents & POLLIN)) return nullptr;
    }
  }

  // A server timestamp: the time of a property change of our own.
  xcb_timestamp_t Now() {
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, atoms.property, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
    auto deadline = Clock::now() + kOwnBound;
    while (xcb_generic_event_t* e = Wait(deadline)) {
      bool found = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
      xcb_timestamp_t time = found ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
      std::free(e);
      if (found) return time;
    }
    return XCB_CURRENT_TIME;
  }
};

// What the serving thread and its callers share.
struct Server {
  std::mutex mutex;
  std::condition_variable changed;
  std::string text;
  unsigned long generation = 0;        // bumped by every copy
  unsigned long owned_generation = 0;  // the copy the thread serves
  bool running = false;
  bool stop = false;
  int wake[2] = {-1, -1};
  std::thread thread;
  pid_t started_by = 0;  // the process whose thread it is

  ~Server() {  // the process ends: end the thread before its code goes
    if (ForgetParentThread()) return;
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    Wake();
    if (thread.joinable()) thread.join();
    for (int fd : wake)
      if (fd >= 0) close(fd);
  }
  // A forked child has a copy of the record but not the thread, nor may it
  // wake the parent's: the child starts afresh. True in such a child.
  bool ForgetParentThread() {
    if (!thread.joinable() || started_by == getpid()) return false;
    thread.detach();
    running = false;
    for (int& fd : wake) {
      close(fd);
      fd = -1;
    }
    return true;
  }
  void Wake() {
    if (wake[1] >= 0) {
      char byte = 1;
      [[maybe_unused]] ssize_t n = write(wake[1], &byte, 1);
    }
  }
};

Server server;

void Reply(Connection& conn, const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  xcb_send_event(conn.c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
}

// Writes one target's data into a property of the requestor; false when the
// target is not offered.
bool Convert(Connection& conn, xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property,
             const std::string& text, xcb_timestamp_t owned_since) {
  const Atoms& a = conn.atoms;
  if (target == a.targets) {
    xcb_atom_t offered[] = {a.targets,    a.timestamp, a.multiple, a.utf8,
                            a.plain_utf8, a.text,      a.string};
    xcb_change_property(conn.c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        sizeof offered / sizeof offered[0], offered);
    return true;
  }
  if (target == a.timestamp) {
    xcb_change_property(conn.c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1,
                        &owned_since);
    return true;
  }
  if (target == a.utf8 || target == a.plain_utf8 || target == a.text || target == a.string) {
    xcb_atom_t type = target == a.string       ? a.string
                      : target == a.plain_utf8 ? a.plain_utf8
                                               : a.utf8;
    xcb_change_property(conn.c, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                        static_cast<uint32_t>(text.size()), text.data());
    return true;
  }
  return false;
}

void Answer(Connection& conn, const xcb_selection_request_event_t& request, const std::string& text,
            xcb_timestamp_t owned_since) {
  xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
  if (request.selection != conn.atoms.clipboard) {
    Reply(conn, request, XCB_ATOM_NONE);
  } else if (request.target == conn.atoms.multiple) {
    // A list of (target, property) pairs; a pair we cannot convert gets None.
    xcb_get_property_reply_t* pairs = xcb_get_property_reply(
        conn.c,
        xcb_get_property(conn.c, 0, request.requestor, property, conn.atoms.atom_pair, 0, 1024),
        nullptr);
    if (pairs == nullptr || pairs->format != 32) {
      Reply(conn, request, XCB_ATOM_NONE);
    } else {
      auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(pairs));
      int count = xcb_get_property_value_length(pairs) / 4;
      for (int i = 0; i + 1 < count; i += 2)
        if (!Convert(conn, request.requestor, atoms[i], atoms[i + 1], text, owned_since))
          atoms[i + 1] = XCB_ATOM_NONE;
      xcb_change_property(conn.c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          conn.atoms.atom_pair, 32, static_cast<uint32_t>(count), atoms);
      Reply(conn, request, property);
    }
    std::free(pairs);
  } else {
    bool done = Convert(conn, request.requestor, request.target, property, text, owned_since);
    Reply(conn, request, done ? property : xcb_atom_t{XCB_ATOM_NONE});
  }
  xcb_flush(conn.c);
}

xcb_window_t SelectionOwner(Connection& conn, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(conn.c, xcb_get_selection_owner(conn.c, selection), nullptr);
  xcb_window_t owner = reply != nullptr ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
  std::free(reply);
  return owner;
}

// Offers the text of a new copy: takes the clipboard and hands the text to a
// clipboard manager if one runs (it answers with a notification and keeps
// the text from then on). False when another program holds the clipboard.
bool TakeClipboard(Connection& conn, xcb_timestamp_t& owned_since) {
  owned_since = conn.Now();
  xcb_set_selection_owner(conn.c, conn.window, conn.atoms.clipboard, owned_since);
  bool owned = SelectionOwner(conn, conn.atoms.clipboard) == conn.window;
  if (owned && SelectionOwner(conn, conn.atoms.manager) != XCB_WINDOW_NONE)
    xcb_convert_selection(conn.c, conn.window, conn.atoms.manager, conn.atoms.save_targets,
                          conn.atoms.property, owned_since);
  xcb_flush(conn.c);
  return owned;
}

// Handles one event; false once there is nothing left to serve: another
// program took the clipboard, or a manager has saved the text.
bool HandleEvent(Connection& conn, const xcb_generic_event_t& e, const std::string& text,
                 xcb_timestamp_t owned_since) {
  switch (e.response_type & 0x7F) {
    case XCB_SELECTION_REQUEST:
      Answer(conn, reinterpret_cast<const xcb_selection_request_event_t&>(e), text, owned_since);
      return true;
    case XCB_SELECTION_CLEAR:
      return reinterpret_cast<const xcb_selection_clear_event_t&>(e).selection !=
             conn.atoms.clipboard;
    case XCB_SELECTION_NOTIFY: {
      const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(e);
      return notify.selection != conn.atoms.manager || notify.property == XCB_ATOM_NONE;
    }
    default:
      return true;
  }
}

// Takes the clipboard for the newest copy if there is one; false when the
// thread is to stop or lost the clipboard to another program.
bool OfferNewestCopy(Connection& conn, std::string& text, xcb_timestamp_t& owned_since) {
  std::unique_lock lock(server.mutex);
  if (server.stop) return false;
  if (server.owned_generation == server.generation) return true;
  text = server.text;
  unsigned long generation = server.generation;
  lock.unlock();
  bool owned = TakeClipboard(conn, owned_since);
  lock.lock();
  server.owned_generation = generation;
  server.changed.notify_all();
  return owned;
}

void Serve() {
  // The host's signals are not for this thread, and a broken pipe of its
  // connection must not end the process.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  Connection conn;
  xcb_timestamp_t owned_since = 0;
  std::string text;
  bool serving = conn.Open();
  while (serving && OfferNewestCopy(conn, text, owned_since)) {
    xcb_generic_event_t* e = conn.Wait(Clock::now(), server.wake[0], true);
    if (e == nullptr) {  // woken by a new copy or the unload, or the connection failed
      char drain[16];
      while (read(server.wake[0], drain, sizeof drain) > 0) {
      }
      serving = !xcb_connection_has_error(conn.c);
      continue;
    }
    serving = HandleEvent(conn, *e, text, owned_since);
    std::free(e);
  }
  std::lock_guard lock(server.mutex);
  server.running = false;
  server.owned_generation = server.generation;
  server.changed.notify_all();
}

// Reads a property of our window, following the incremental protocol for
// large texts up to the read limit and the deadline.
std::string ReadProperty(Connection& conn, Clock::time_point deadline) {
  auto read = [&](xcb_atom_t& type) {
    std::string bytes;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(conn.c,
                               xcb_get_property(conn.c, 1, conn.window, conn.atoms.property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kReadLimit / 4),
                               nullptr);
    if (reply != nullptr) {
      type = reply->type;
      bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    xcb_flush(conn.c);
    return bytes;
  };
  xcb_atom_t type = XCB_ATOM_NONE;
  std::string text = read(type);
  if (type != conn.atoms.incr) return text;
  text.clear();
  // Each new value is a chunk; an empty one ends the text.
  while (text.size() < kReadLimit) {
    xcb_generic_event_t* e = conn.Wait(deadline);
    if (e == nullptr) break;
    bool chunk = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                 reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == conn.atoms.property &&
                 reinterpret_cast<xcb_property_notify_event_t*>(e)->state == XCB_PROPERTY_NEW_VALUE;
    std::free(e);
    if (!chunk) continue;
    std::string part = read(type);
    if (part.empty()) break;
    text += part;
  }
  return text;
}

}  // namespace

std::string X11Clipboard() {
  Connection conn;
  if (!conn.Open()) return {};
  auto deadline = Clock::now() + kReadBound;
  for (xcb_atom_t target : {conn.atoms.utf8, conn.atoms.string}) {
    xcb_convert_selection(conn.c, conn.window, conn.atoms.clipboard, target, conn.atoms.property,
                          XCB_CURRENT_TIME);
    xcb_flush(conn.c);
    while (xcb_generic_event_t* e = conn.Wait(deadline)) {
      if ((e->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
        std::free(e);
        continue;
      }
      xcb_atom_t property = reinterpret_cast<xcb_selection_notify_event_t*>(e)->property;
      std::free(e);
      if (property == XCB_ATOM_NONE) break;  // not offered: try the next target
      return ReadProperty(conn, deadline);
    }
    if (Clock::now() >= deadline) break;
  }
  return {};
}

void SetX11Clipboard(std::string_view text) {
  std::unique_lock lock(server.mutex);
  server.ForgetParentThread();
  server.text.assign(text);
  unsigned long generation = ++server.generation;
  if (!server.running) {
    if (server.thread.joinable()) {
      lock.unlock();
      server.thread.join();
      lock.lock();
    }
    if (server.wake[0] < 0) {
      // The pipe stays for the thread's life: never on a descriptor the
      // host left closed.
      HoldLowDescriptors();
      const bool made = pipe2(server.wake, O_CLOEXEC | O_NONBLOCK) == 0;
      ReleaseLowDescriptors();
      if (!made) return;
    }
    try {
      server.thread = std::thread(Serve);
    } catch (const std::system_error&) {
      return;  // no thread to be had: the text is not offered
    }
    server.running = true;
    server.started_by = getpid();
  } else {
    server.Wake();
  }
  // Return once the text is on offer, so that a paste right after sees it.
  server.changed.wait_for(lock, kOwnBound, [&] { return server.owned_generation >= generation; });
}

}  // namespace daykit::runtime
