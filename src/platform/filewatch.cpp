#include "platform/filewatch.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#define VELKARON_INOTIFY 1
#endif

namespace velkaron {

#ifdef VELKARON_INOTIFY

namespace {

// The folder a path lies in, as written: "a/b/c" -> "a/b", "c" -> ".", "/c" -> "/"; "" past
// the top.
std::string folderOf(const std::string& path) {
  if (path == "/" || path == ".") return "";
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;  // trailing slashes
  const size_t slash = path.rfind('/', end - 1);
  if (slash == std::string::npos) return ".";
  size_t start = slash;
  while (start > 0 && path[start - 1] == '/') --start;
  return start == 0 ? "/" : path.substr(0, start);
}

}  // namespace

FileWatch::FileWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileWatch::~FileWatch() {
  if (fd_ >= 0) close(fd_);
}

bool FileWatch::add(const std::string& hostPath) {
  if (fd_ < 0 || hostPath.empty()) return false;
  // The file itself (a link is followed to the file it names), then each folder on the path up
  // to the top: a file made, removed or renamed in it, its permissions, the folder itself moved.
  constexpr uint32_t kFile = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
  constexpr uint32_t kFolder =
      IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
  if (inotify_add_watch(fd_, hostPath.c_str(), kFile | IN_MASK_ADD) < 0) return false;
  for (std::string dir = folderOf(hostPath); !dir.empty(); dir = folderOf(dir))
    if (inotify_add_watch(fd_, dir.c_str(), kFolder | IN_MASK_ADD) < 0) return false;
  return true;
}

uint64_t FileWatch::generation() {
  if (fd_ < 0) return ++generation_;
  // Whatever came (an overflow of the queue too) is a change; what it was does not matter.
  alignas(inotify_event) char buf[4096];
  bool any = false;
  for (;;) {
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) any = true;  // the watch itself failed
    break;  // else nothing more has come
  }
  if (any) ++generation_;
  return generation_;
}

#else  // nothing to watch with: every look is a change

FileWatch::FileWatch() { (void)fd_; }  // never opened here
FileWatch::~FileWatch() = default;
bool FileWatch::add(const std::string&) { return false; }
uint64_t FileWatch::generation() { return ++generation_; }

#endif

}  // namespace velkaron
