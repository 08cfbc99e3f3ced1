#include "common/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/input_file.h"

namespace textfile {

namespace {

// The buffer goes to disk once it holds this much; it has room for twice as
// much, so a stretch of text is mostly copied in one piece.
constexpr std::size_t kChunk = kTextFileBuffer / 2;

// How many temporary names are tried before giving up; a name is only taken
// again when another file already holds it.
constexpr int kTemporaryAttempts = 100;

// What every file of a run shares, found out once: a run writes thousands
// of files, each with as few system calls as can be.
// Files may be opened from several threads at once: the count is atomic,
// and each name's random letters come from its own number.
struct RunFacts {
  mode_t newFileMode;   // the permission bits a file created with 0666 gets
  std::string process;  // the process id, in decimal
  std::uint64_t seed;
  std::atomic<std::uint64_t> files{0};  // temporary names handed out so far
};

// Gives the permission bits a file created with 0666 gets under the umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

RunFacts& Run() {
  static RunFacts facts = [] {
    const auto pid = static_cast<std::uint64_t>(::getpid());
    // Not secret, only unlike another machine's run with the same process id
    // in a shared folder; the clock and the stack's address vary per run.
    const auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto place = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&clock));
    return RunFacts{NewFileMode(), std::to_string(pid), clock ^ (place << 16) ^ (pid << 40), 0};
  }();
  return facts;
}

// Gives the `n`-th number of the splitmix64 sequence that starts at `seed`.
std::uint64_t RandomAt(std::uint64_t seed, std::uint64_t n) {
  std::uint64_t z = seed + (n + 1) * 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// Gives a temporary name beside `path`: "PATH.tmp", the process id, a
// count of this run's temporary files and four random letters or digits.
std::string TemporaryName(const std::string& path, RunFacts& run) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = path;
  name += ".tmp";
  name += run.process;
  name += '-';
  const std::uint64_t number = run.files.fetch_add(1, std::memory_order_relaxed);
  name += std::to_string(number);
  std::uint64_t bits = RandomAt(run.seed, number);
  for (int k = 0; k < 4; ++k, bits /= kLetters.size()) name += kLetters[bits % kLetters.size()];
  return name;
}

// Gives true when `text` is one or more decimal digits.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives the process id in the temporary file name `name`, or 0 when `name`
// is not one (TARGET.tmpPID-COUNTXXXX); `target` is then the TARGET.
long TemporaryOwner(std::string_view name, std::string_view& target) {
  constexpr std::string_view kTmp = ".tmp";
  constexpr std::size_t kLetters = 4;
  const std::size_t tmp = name.rfind(kTmp);
  if (tmp == std::string_view::npos) return 0;
  const std::string_view rest = name.substr(tmp + kTmp.size());
  if (rest.size() < kLetters) return 0;
  const std::string_view letters = rest.substr(rest.size() - kLetters);
  const std::string_view numbers = rest.substr(0, rest.size() - kLetters);
  const std::size_t dash = numbers.find('-');
  const std::string_view pid = numbers.substr(0, dash);
  // A process id has nine digits at most.
  if (dash == std::string_view::npos || pid.size() > 9 || !IsDigits(pid) || !IsDigits(numbers.substr(dash + 1)) ||
      !std::all_of(letters.begin(), letters.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); })) {
    return 0;
  }
  target = name.substr(0, tmp);
  return std::stol(std::string(pid));
}

// Gives true when no process with this id exists here.
bool IsGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Gives true when all of `size` bytes went to `fd`.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// The file in place is compared with the new bytes in blocks of this size.
constexpr std::size_t kCompareBlock = 1 << 16;

// Gives how many of the `size` bytes at `data` were found to equal the next
// bytes of the file in place, a whole block at a time; counts them as matched.
std::size_t MatchOriginal(TextFileOutput& out, const char* data, std::size_t size) {
  char block[kCompareBlock];
  std::size_t same = 0;
  while (same < size) {
    const std::size_t length = std::min(size - same, kCompareBlock);
    const bool read = inputfile::ReadFully(out.original, block, length) == static_cast<long long>(length);
    if (!read || std::memcmp(block, data + same, length) != 0) break;
    same += length;
  }
  out.matched += same;
  return same;
}

// Gives true when the first `size` bytes of `from` were copied to `to`.
bool CopyStart(int from, int to, std::uint64_t size) {
  auto offset = static_cast<off_t>(0);
  while (size > 0) {
    const ssize_t copied = ::copy_file_range(from, &offset, to, nullptr, size, 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied <= 0) break;
    size -= static_cast<std::uint64_t>(copied);
  }
  // Where the system copies no bytes between these files, they go through a buffer.
  char block[kCompareBlock];
  while (size > 0) {
    const ssize_t got = ::pread(from, block, std::min<std::uint64_t>(size, kCompareBlock), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || !WriteAll(to, block, static_cast<std::size_t>(got))) return false;
    offset += got;
    size -= static_cast<std::uint64_t>(got);
  }
  return true;
}

// Gives true when a new temporary file beside the target is open for writing
// in `out`, with the output's permission bits.
bool MakeTemporary(TextFileOutput& out) {
  RunFacts& run = Run();
  for (int attempt = 0; attempt < kTemporaryAttempts && out.fd < 0; ++attempt) {
    // A new name each time: O_EXCL never opens a file that is already there.
    std::string name = TemporaryName(out.path, run);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      out.fd = fd;
      out.temporary = std::move(name);
    } else if (errno != EEXIST) {
      return false;
    }
  }
  // The umask gave the new file its bits; they only need changing when the
  // replaced file had others.
  return out.fd >= 0 && (out.mode == run.newFileMode || ::fchmod(out.fd, out.mode) == 0);
}

// Gives nothing; ends the comparison with the file in place: the bytes put
// so far differ from it, so a temporary file is made and given the bytes
// that matched, taken from the file in place.
void Diverge(TextFileOutput& out) {
  const int original = std::exchange(out.original, -1);
  out.ok = out.ok && MakeTemporary(out) && CopyStart(original, out.fd, out.matched);
  ::close(original);
}

// Gives nothing; passes `size` bytes on: compared with the file in place as
// long as they match it, written to the temporary file from the first
// difference on.
void Emit(TextFileOutput& out, const char* data, std::size_t size) {
  if (out.original >= 0) {
    const std::size_t same = MatchOriginal(out, data, size);
    if (same == size) return;
    data += same;
    size -= same;
    Diverge(out);
  }
  out.ok = out.ok && WriteAll(out.fd, data, size);
}

// Passes the buffered bytes on and empties the buffer.
void Flush(TextFileOutput& out) {
  if (out.ok) Emit(out, out.buffer.get(), out.used);
  out.used = 0;
}

// Gives true when the file `fd` has no byte left to read.
bool AtEnd(int fd) {
  char byte = 0;
  return inputfile::ReadFully(fd, &byte, 1) <= 0;
}

// Gives nothing; closes the file in place and the temporary file, and
// removes the latter.
void Abandon(TextFileOutput& out) {
  if (out.original >= 0) ::close(out.original);
  if (out.fd >= 0) ::close(out.fd);
  if (!out.temporary.empty()) ::unlink(out.temporary.c_str());
  out.original = -1;
  out.fd = -1;
  out.temporary.clear();
  out.ok = false;
}

}  // namespace

TextFileOutput::TextFileOutput(TextFileOutput&& other) noexcept
    : path(std::move(other.path)),
      temporary(std::exchange(other.temporary, {})),
      fd(std::exchange(other.fd, -1)),
      original(std::exchange(other.original, -1)),
      matched(std::exchange(other.matched, 0)),
      mode(other.mode),
      buffer(std::move(other.buffer)),
      used(std::exchange(other.used, 0)),
      ok(std::exchange(other.ok, false)),
      unchanged(std::exchange(other.unchanged, false)) {}

TextFileOutput& TextFileOutput::operator=(TextFileOutput&& other) noexcept {
  if (this != &other) {
    Abandon(*this);
    path = std::move(other.path);
    temporary = std::exchange(other.temporary, {});
    fd = std::exchange(other.fd, -1);
    original = std::exchange(other.original, -1);
    matched = std::exchange(other.matched, 0);
    mode = other.mode;
    buffer = std::move(other.buffer);
    used = std::exchange(other.used, 0);
    ok = std::exchange(other.ok, false);
    unchanged = std::exchange(other.unchanged, false);
  }
  return *this;
}

TextFileOutput::~TextFileOutput() { Abandon(*this); }

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

TextFileOutput OpenTextFile(const std::string& path) {
  TextFileOutput out;
  out.path = path;
  // The file in place is opened for reading only, so that nothing watching
  // it sees a write when it stays as it is (and a pipe in its place does
  // not hold the opening up).
  const int original = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat existing {};
  const bool replaces = original >= 0 ? ::fstat(original, &existing) == 0 : ::stat(path.c_str(), &existing) == 0;
  // Keep the permissions of a file being replaced, and refuse one the user
  // may not write, as opening it for writing would.
  if (replaces && (S_ISDIR(existing.st_mode) || ::access(path.c_str(), W_OK) != 0)) {
    if (original >= 0) ::close(original);
    return out;
  }
  out.mode = replaces ? existing.st_mode & 07777 : Run().newFileMode;
  if (original >= 0 && replaces && S_ISREG(existing.st_mode)) {
    out.original = original;
    out.ok = true;
  } else {
    if (original >= 0) ::close(original);
    if (!MakeTemporary(out)) return out;
    out.ok = true;
  }
  // Left uninitialised: only bytes put into it are ever read.
  out.buffer = std::make_unique_for_overwrite<char[]>(kTextFileBuffer);
  return out;
}

void PutText(TextFileOutput& out, std::string_view text) {
  // The stretches between line feeds are copied whole into the buffer, which
  // holds less than kChunk bytes whenever a stretch starts.
  while (out.ok && !text.empty()) {
    // One byte of the room stays spare for the "\r" in front of a line feed.
    const std::string_view part = text.substr(0, kTextFileBuffer - out.used - 1);
    const std::size_t feed = part.find('\n');
    std::size_t length = feed == std::string_view::npos ? part.size() : feed;
    text.copy(out.buffer.get() + out.used, length);
    out.used += length;
    if (feed != std::string_view::npos) {
      out.buffer[out.used++] = '\r';
      out.buffer[out.used++] = '\n';
      ++length;
    }
    text.remove_prefix(length);
    if (out.used >= kChunk) Flush(out);
  }
}

void PutBytes(TextFileOutput& out, std::string_view bytes) {
  if (!out.ok) return;
  if (bytes.size() < kTextFileBuffer - out.used) {
    bytes.copy(out.buffer.get() + out.used, bytes.size());
    out.used += bytes.size();
    if (out.used >= kChunk) Flush(out);
    return;
  }
  // Too large for the room left: what is buffered goes first, then the bytes
  // straight from where they are.
  Flush(out);
  if (out.ok) Emit(out, bytes.data(), bytes.size());
}

bool FinishTextFile(TextFileOutput& out) {
  if (out.original >= 0) {
    Flush(out);
    // Every byte matched: the file in place is the same unless it goes on.
    if (out.original >= 0 && AtEnd(out.original)) {
      ::close(std::exchange(out.original, -1));
      out.unchanged = out.ok;
      out.buffer.reset();
      return out.ok;
    }
    if (out.original >= 0) Diverge(out);
  }
  if (out.fd >= 0) {
    Flush(out);
    out.ok = (::close(out.fd) == 0) && out.ok;
    out.fd = -1;
    out.buffer.reset();
  }
  return out.ok;
}

bool CommitTextFile(TextFileOutput& out) {
  bool ok = FinishTextFile(out);
  if (ok && out.unchanged) return true;  // the file in place already holds these bytes
  ok = ok && !out.temporary.empty() && std::rename(out.temporary.c_str(), out.path.c_str()) == 0;
  if (ok) out.temporary.clear();  // it is the target now
  Abandon(out);
  return ok;
}

bool WriteTextFile(const std::string& path, std::string_view text) {
  TextFileOutput out = OpenTextFile(path);
  PutText(out, text);
  return CommitTextFile(out);
}

std::size_t RemoveDeadTemporaries(const std::string& folder,
                                  const std::function<bool(std::string_view target)>& isTarget) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  std::size_t removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view target;
    const long pid = TemporaryOwner(entry->d_name, target);
    if (pid <= 0 || !isTarget(target)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    if (IsGone(pid) && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace textfile
