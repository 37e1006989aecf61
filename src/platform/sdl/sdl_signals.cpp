#include "platform/sdl/sdl_signals.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
// Windows: a console's Ctrl+C, Ctrl+Break or close, and the end of the session close the game
// as its window does; a message box there belongs to the game's own process, so it ends with it.
// A web page: no signal reaches it and no box runs in a process of its own; only the game itself
// asks to quit.
#ifdef _WIN32
#include <windows.h>
#endif

#include <atomic>

namespace velkaron {

namespace {

std::atomic<int> quit{0};

#ifdef _WIN32
BOOL WINAPI onConsoleEvent(DWORD) {
  quit.store(1);
  return TRUE;
}
#endif

}  // namespace

void installQuitSignals() {
#ifdef _WIN32
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#endif
}

bool quitRequested() { return quit.load() != 0; }
void requestQuit() { quit.store(1); }
void beginSystemBox() {}
void endSystemBox() {}

}  // namespace velkaron
#else
#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>
#include <new>

namespace velkaron {

namespace {

// Shared between the game and the processes it forks for boxes, so that either side sees the
// other's latest word.
struct Shared {
  std::atomic<int> quit{0};
  std::atomic<int> boxUp{0};
  std::atomic<pid_t> boxProcess{0};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "the flags are written by a signal handler");

Shared* shared = nullptr;
pid_t gamePid = 0;

void onSignal(int sig) {
  if (::getpid() != gamePid) ::_exit(128 + sig);  // a box's process ends at once
  shared->quit.store(1);
  const pid_t box = shared->boxProcess.load();
  if (box > 0) ::kill(box, SIGKILL);
}

// Runs in every child forked while a box is up: the child is the box (or the helper that shows
// it). It dies with the game, and does not start when the game is already ending.
void inForkedChild() {
  if (!shared || !shared->boxUp.load()) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  shared->boxProcess.store(::getpid());
  if (shared->quit.load() || ::getppid() != gamePid) ::_exit(1);
}

}  // namespace

void installQuitSignals() {
  if (shared) return;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) {
    static Shared local;  // no shared page: signals still close the game, a box may linger
    shared = &local;
  } else {
    shared = new (mem) Shared();
  }
  gamePid = ::getpid();
  ::pthread_atfork(nullptr, nullptr, inForkedChild);
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

bool quitRequested() { return shared && shared->quit.load(); }

void requestQuit() {
  if (shared) shared->quit.store(1);
}

void beginSystemBox() {
  if (!shared) return;
  shared->boxProcess.store(0);
  shared->boxUp.store(1);
}

void endSystemBox() {
  if (!shared) return;
  shared->boxUp.store(0);
  shared->boxProcess.store(0);
}

}  // namespace velkaron
#endif
