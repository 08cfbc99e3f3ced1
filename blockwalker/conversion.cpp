#include "blockwalker/conversion.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "blockwalker/function_bound.h"
#include "blockwalker/label_table_writer.h"
#include "blockwalker/source_file.h"
#include "common/text_file.h"

namespace blockwalker {

namespace {

// How many stretches may be in flight (taken and not yet handed on) per
// thread: enough to keep every thread busy while the output is written.
constexpr std::size_t kStretchesPerThread = 2;

// At most this many threads by default: beyond it the writing of the output,
// on one thread, sets the pace, and each thread only adds stretches in flight.
constexpr unsigned kDefaultThreadsAtMost = 8;

// A rendered stretch waiting to be handed on.
struct Slot {
  bool ready = false;
  ConvertedStretch stretch;
  std::uint32_t lines = 0;  // the lines it read, the empty one after its last line end included
  std::exception_ptr error;
};

// What the threads of one conversion share, guarded by `mutex`.
struct Shared {
  std::string_view text;
  std::size_t stretch_bytes = 0;
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t cut = 0;      // where the next stretch to be taken begins
  std::size_t taken = 0;    // stretches taken so far
  std::size_t emitted = 0;  // stretches handed on so far
  bool stop = false;
  std::vector<Slot> ring;  // stretch k waits in ring[k % size]
  // The room of stretches handed on, for the next ones: a buffer is used
  // again rather than freed, so that its pages are not cleared and mapped anew.
  std::vector<ByteBuffer> spare;
};

// One stretch to render, and the room its bytes go to.
struct Stretch {
  std::size_t index = 0;
  std::string_view text;
  ByteBuffer room;
};

// Gives true when a stretch can be taken now: one is left, and there is room
// in the ring. Call with the mutex held.
bool CanTake(const Shared& shared) {
  return shared.cut < shared.text.size() && shared.taken < shared.emitted + shared.ring.size();
}

// Gives the next stretch and moves the cut past it. Each stretch but the
// first begins at a label line, so a label is never divided. Call with the
// mutex held, when CanTake.
Stretch TakeStretch(Shared& shared) {
  const std::size_t begin = shared.cut;
  const std::size_t from = begin + std::min(shared.stretch_bytes, shared.text.size() - begin);
  shared.cut = NextLabelLine(shared.text, std::max<std::size_t>(from, begin + 1));
  Stretch stretch{shared.taken++, shared.text.substr(begin, shared.cut - begin), {}};
  if (!shared.spare.empty()) {
    stretch.room = std::move(shared.spare.back());
    shared.spare.pop_back();
  }
  return stretch;
}

// Gives the stretch read and rendered into `room`; an exception thrown on
// the way is kept in it.
Slot Render(std::string_view text, ByteBuffer room) {
  Slot slot;
  slot.stretch.bytes = std::move(room);
  slot.stretch.bytes.size = 0;
  try {
    ModuleWriter w = StartWriting(slot.stretch.bytes, LineEnd::CrLf, text.size() + text.size() / 2);
    slot.lines = ReadLabels(text, nullptr, slot.stretch.skipped, [&](const LabelView& label) {
      PutLabelEntry(w, label, slot.stretch.console, &slot.stretch.marks);
    });
    FinishWriting(w);
  } catch (...) {
    slot.error = std::current_exception();
  }
  slot.ready = true;
  return slot;
}

// Gives nothing; renders stretch after stretch until none is left or the
// conversion stops.
void Work(Shared& shared) {
  std::unique_lock lock(shared.mutex);
  while (true) {
    shared.changed.wait(lock, [&] { return shared.stop || shared.cut == shared.text.size() || CanTake(shared); });
    if (shared.stop || shared.cut == shared.text.size()) return;
    Stretch stretch = TakeStretch(shared);
    lock.unlock();
    Slot slot = Render(stretch.text, std::move(stretch.room));
    lock.lock();
    shared.ring[stretch.index % shared.ring.size()] = std::move(slot);
    shared.changed.notify_all();
  }
}

// The helper threads of a conversion; leaving its scope, by return or by an
// exception, stops them and waits for them.
struct Helpers {
  Shared& shared;
  std::vector<std::thread> threads;

  ~Helpers() {
    {
      const std::lock_guard lock(shared.mutex);
      shared.stop = true;
    }
    shared.changed.notify_all();
    for (std::thread& thread : threads) thread.join();
  }
};

// Gives the number of threads that read and render.
unsigned ThreadCount(const ConversionOptions& options) {
  if (options.threads > 0) return options.threads;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kDefaultThreadsAtMost);
}

// Gives the head of the module: the header and the declarations.
ConvertedStretch Head(std::string_view text) {
  ConvertedStretch head;
  ModuleWriter w = StartWriting(head.bytes, LineEnd::CrLf, 4096);
  PutModuleHead(w, CollectVariableNames(text));
  FinishWriting(w);
  return head;
}

// Warnings are written once they fill a block of this size, and at the end.
constexpr std::size_t kWarningBlock = 1 << 16;

// The warnings of a conversion, gathered into large blocks before they are
// written; what is gathered is written when it goes away, also when the
// conversion stops with an exception.
struct WarningBlocks {
  std::FILE* file = nullptr;
  std::string text;

  ~WarningBlocks() { std::fwrite(text.data(), 1, text.size(), file); }
};

// Gives nothing; adds "SOURCE_NAME:LINE: warning: REASON" for each skipped
// line, writing out each block that fills.
void AddWarnings(WarningBlocks& blocks, std::string_view source_name, const std::vector<SkippedLine>& skipped) {
  for (const SkippedLine& line : skipped) {
    AppendWarning(blocks.text, source_name, line.line, ReasonText(line));
    if (blocks.text.size() >= kWarningBlock) {
      std::fwrite(blocks.text.data(), 1, blocks.text.size(), blocks.file);
      blocks.text.clear();
    }
  }
}

// The stretches on their way out, in file order: handed on as they are
// while the file stays within Lua's bound on functions, held back once it
// may not, and written in the form past the bound once it does not.
struct Outlet {
  const std::function<void(ConvertedStretch&)>& emit;
  std::size_t entries = 0;  // the function entries of the stretches taken so far
  std::vector<ConvertedStretch> held;
  bool past = false;  // the file has more entries than the bound
  FunctionScopes scopes;
};

// Gives nothing; hands on `stretch` in the form past the bound, which most
// stretches take as they are.
void EmitBounded(Outlet& outlet, ConvertedStretch& stretch) {
  if (!PassesUnchanged(stretch.marks, outlet.scopes)) {
    ByteBuffer bounded;
    PutBounded(stretch.bytes, stretch.marks, LineEnd::CrLf, outlet.scopes, bounded);
    std::swap(stretch.bytes, bounded);
  }
  outlet.emit(stretch);
}

// Gives nothing; takes the next stretch.
void Pass(Outlet& outlet, ConvertedStretch& stretch) {
  const std::size_t entries = stretch.marks.entries.size();
  outlet.entries += entries;
  if (outlet.past) return EmitBounded(outlet, stretch);
  if (outlet.held.empty() && outlet.entries <= kMainChunkEntries) {
    outlet.scopes.entries += entries;
    return outlet.emit(stretch);
  }
  outlet.held.push_back(std::move(stretch));
  stretch = ConvertedStretch{};  // its room went with it: nothing is left to use again
  if (outlet.entries <= kMaxFunctions) return;
  outlet.past = true;
  for (ConvertedStretch& held : outlet.held) EmitBounded(outlet, held);
  outlet.held.clear();
}

// Gives nothing; hands on what is still held, and the end of the form past the bound.
void Close(Outlet& outlet) {
  for (ConvertedStretch& held : outlet.held) outlet.emit(held);
  outlet.held.clear();
  if (!outlet.past) return;
  ConvertedStretch end;
  FinishBounded(LineEnd::CrLf, outlet.scopes, end.bytes);
  outlet.emit(end);
}

}  // namespace

void ConvertSource(std::string_view source, const ConversionOptions& options,
                   const std::function<void(ConvertedStretch&)>& emit) {
  Shared shared;
  shared.text = WithoutByteOrderMark(source);
  shared.stretch_bytes = std::max<std::size_t>(options.stretch_bytes, 1);
  const unsigned threads = ThreadCount(options);
  shared.ring.resize(threads * kStretchesPerThread);
  Helpers helpers{shared, {}};
  for (unsigned k = 1; k < threads; ++k) {
    try {
      helpers.threads.emplace_back(Work, std::ref(shared));
    } catch (const std::system_error&) {
      break;  // fewer threads: this one renders too
    }
  }
  // The helpers render the first stretches while the names are collected.
  ConvertedStretch head = Head(shared.text);
  emit(head);

  // This thread hands the stretches on in order, and renders one itself
  // whenever the next is not ready and another can be taken.
  std::uint32_t first_line = 1;
  Outlet outlet{emit, 0, {}, false, {}};
  std::unique_lock lock(shared.mutex);
  for (std::size_t index = 0;;) {
    Slot& waiting = shared.ring[index % shared.ring.size()];
    if (waiting.ready) {
      Slot slot = std::move(waiting);
      waiting = Slot{};
      ++shared.emitted;
      lock.unlock();
      shared.changed.notify_all();
      if (slot.error) std::rethrow_exception(slot.error);
      for (SkippedLine& skipped : slot.stretch.skipped) MoveOn(skipped, first_line - 1);
      first_line += slot.lines - 1;  // a stretch but the last ends with a line feed
      Pass(outlet, slot.stretch);
      ++index;
      lock.lock();
      shared.spare.push_back(std::move(slot.stretch.bytes));
    } else if (shared.taken == index && shared.cut == shared.text.size()) {
      lock.unlock();
      Close(outlet);
      return;  // every stretch is handed on
    } else if (CanTake(shared)) {
      Stretch stretch = TakeStretch(shared);
      lock.unlock();
      Slot slot = Render(stretch.text, std::move(stretch.room));
      lock.lock();
      shared.ring[stretch.index % shared.ring.size()] = std::move(slot);
    } else {
      shared.changed.wait(lock);
    }
  }
}

ConversionResult ConvertToFile(std::string_view source, const std::string& output_path, std::string_view source_name,
                               std::FILE* warnings, const ConversionOptions& options) {
  ConversionResult result;
  // A file that cannot be written still gets the whole conversion, for the
  // console text and the warnings. Should the conversion throw, the output
  // removes its temporary file.
  textfile::TextFileOutput file = textfile::OpenTextFile(output_path);
  bool refused = false;
  {
    WarningBlocks blocks{warnings, {}};
    ConvertSource(source, options, [&](ConvertedStretch& stretch) {
      AddWarnings(blocks, source_name, stretch.skipped);
      refused = refused || AnyRefuses(stretch.skipped);
      textfile::PutBytes(file, BytesOf(stretch.bytes));
      result.console += stretch.console;
    });
  }
  // A file that a line refuses is not put in place; its temporary file goes away.
  result.written = !refused && textfile::CommitTextFile(file);
  if (!result.written) {
    result.console += "Failed to write: ";
    result.console += output_path;
    result.console += "\n";
  }
  return result;
}

}  // namespace blockwalker
