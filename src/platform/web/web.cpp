#include "platform/web/web.h"

#include <emscripten.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

// The page's side: web/screen.js puts its object at Module.kelmar before the program starts.

// Draws the page: `lines` lines of character/attribute pairs, the cursor where it stands.
EM_JS(void, JsPresent, (const std::uint8_t* page, int lines, int column, int line, int shown), {
  Module.kelmar.present(HEAPU8.subarray(page, page + lines * 160), lines, column, line, shown);
});
// The next input the page queued, packed as NextInput unpacks it; -1 when none waits.
EM_JS(int, JsNextInput, (), { return Module.kelmar.nextInput(); });
// The text of the paste just taken, on the heap for the program to free.
EM_JS(char*, JsTakePaste, (), { return allocateUTF8(Module.kelmar.takePaste()); });
// Returns to the browser until input comes or `ms` pass (-1: until input).
EM_ASYNC_JS(void, JsWaitInput, (double ms), { await Module.kelmar.waitInput(ms); });
// Returns to the browser until its next animation frame, or input.
EM_ASYNC_JS(void, JsWaitFrame, (), { await Module.kelmar.waitFrame(); });
// Returns to the browser for one turn of its event loop, so that it paints and takes input.
EM_ASYNC_JS(void, JsBreathe, (), { await Module.kelmar.breathe(); });
EM_JS(void, JsSound, (int hertz), { Module.kelmar.sound(hertz); });
EM_JS(void, JsCopy, (const char* text), { Module.kelmar.copy(UTF8ToString(text)); });
// The tab's title: text the program already made printable, set as text, never as markup.
EM_JS(void, JsSetTitle, (const char* text), { document.title = UTF8ToString(text); });
EM_JS(void, JsSay, (const char* text), { Module.kelmar.say(UTF8ToString(text)); });
EM_JS(void, JsEnded, (), { Module.kelmar.ended(); });
// Writes the storage back to IndexedDB in the background; one write at a time.
EM_JS(void, JsSaveStorage, (), { Module.kelmar.saveStorage(); });
// Mounts IndexedDB at `path` and reads what it holds; 0 when storage could not be had.
EM_ASYNC_JS(int, JsMountStorage, (const char* path),
            { return await Module.kelmar.mountStorage(UTF8ToString(path), FS, IDBFS); });
// The pattern in the page's address (#rle=...), decoded; "" when none.
EM_JS(char*, JsAddressPattern, (), { return allocateUTF8(Module.kelmar.addressPattern()); });
// The path of a file dropped on the page before it started again, written there; "" when none.
EM_JS(char*, JsDroppedFile, (), { return allocateUTF8(Module.kelmar.droppedFile(FS)); });

namespace platform::web {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// A person's next key, or key repeat, comes tens of milliseconds after the last; keys sent in one
// go (a test, a macro tool) come closer.
constexpr double kBurstGapMs = 10.0;
constexpr double kTicksPerMs = 1193182.0 / 65536.0 / 1000.0;
constexpr const char* kStorage = "/kelmar";
constexpr const char* kSeeded = "/kelmar/.kelmar-seeded";  // a dot file: never listed
// The built-in viewer's name: no file is there, so none brought in can pass for it.
constexpr std::string_view kViewerPath = "/built-in/KELMARVW.COM";

// What JsNextInput packs: the kind in bits 28-29; a key's code in bits 0-7, extended bit 8,
// shifted bit 9, bit 10 for Alt with the letter in bits 0-7; a mouse report's action in bits 0-2,
// button 3-4, column 8-15, line 16-23.
enum InputKind { kKeyInput = 0, kMouseInput = 1, kScrollLockInput = 2, kPasteInput = 3 };

class WebBackend final : public Backend {
 public:
  explicit WebBackend(Program viewer) : viewer_(viewer) {}

  Adapter DetectAdapter() override { return Adapter::Vga; }

  void Yield(YieldKind kind) override {
    if (kind == YieldKind::Poll) {
      // A busy program, one that has had the browser's thread for a frame since its last turn,
      // gives the browser one, to paint and to take input.
      if (PresentDue()) {
        Present();
        JsBreathe();
        TurnTaken();
      }
      HandOutKey();
      return;
    }
    while (!HandOutKey()) {
      Present();
      JsSaveStorage();  // what the last command wrote, kept before the user goes on
      JsWaitInput(-1);
      TurnTaken();
    }
  }

  std::uint32_t Ticks() override { return TicksAt(emscripten_get_now()); }

  void SleepUntilTick(std::uint32_t tick) override {
    Present();
    double ms = MsUntil(tick);
    if (ms > 0) emscripten_sleep(static_cast<unsigned>(std::ceil(ms)));
    TurnTaken();
  }

  bool PauseUntilTick(std::uint32_t tick) override {
    for (;;) {
      if (HandOutKey()) return false;
      Present();
      double ms = MsUntil(tick);
      if (ms <= 0) return true;
      JsWaitInput(std::ceil(ms));
      TurnTaken();
    }
  }

  bool AwaitPresent() override {
    if (HandOutKey()) return false;
    JsWaitFrame();
    TurnTaken();
    if (HandOutKey()) return false;
    Present();
    return true;
  }

  // A frame after the last present, and after the browser's last turn: one just back from a wait
  // is not busy, and a turn there would let in keys that its next flush would take for keys
  // typed meanwhile (and would cut a warp run into chunks of a generation for a frame).
  bool PresentDue() override { return emscripten_get_now() >= frameFrom_ + kFrameMs; }
  void PageChanged() override {}
  void Sound(std::uint16_t hertz) override { JsSound(hertz); }
  void NoSound() override { JsSound(0); }

  TimeOfDay GetTimeOfDay() override { return LocalTimeOfDay(); }

  // No child program starts in a page: the screen stays as it is.
  void Suspend(ChildScreen) override {}
  void Resume() override {}

  // The viewer is built into the page, and is the only program one can run from it: the DOS
  // shell finds nothing to load and returns at once.
  OwnViewer FindOwnViewer() override { return {std::string(kViewerPath), true}; }
  Program BuiltInProgram(std::string_view program) override {
    return program == kViewerPath ? viewer_ : nullptr;
  }

  void CopyToClipboard(std::string_view text) override { JsCopy(std::string(text).c_str()); }
  void SetWindowTitle(std::string_view title) override { JsSetTitle(std::string(title).c_str()); }

 private:
  static std::uint32_t TicksAt(double ms) { return static_cast<std::uint32_t>(ms * kTicksPerMs); }

  static double MsUntil(std::uint32_t tick) {
    double now = emscripten_get_now();
    double at = (static_cast<double>(tick) + 0.5) / kTicksPerMs;
    return static_cast<std::int32_t>(tick - TicksAt(now)) > 0 ? at - now : 0;
  }

  void Present() {
    frameFrom_ = emscripten_get_now();
    JsPresent(VideoMemory(), PageLines(), CursorScreenColumn(), CursorScreenLine(),
              CursorVisible() ? 1 : 0);
  }

  // The program has the browser's thread again after a wait or a turn.
  void TurnTaken() { frameFrom_ = emscripten_get_now(); }

  static int Kind(int packed) { return (packed >> 28) & 3; }

  // Everything the page has queued, taken in at once. What comes in together (while the program
  // was busy, or within kBurstGapMs of the input taken last) is one burst, as the terminal counts
  // its reads: a flush of type-ahead then keeps the keys that came with the key last read, and
  // only those that came apart from it go.
  void TakeInput() {
    int packed = JsNextInput();
    if (packed < 0) return;
    double now = emscripten_get_now();
    if (now - lastTaken_ >= kBurstGapMs) burst_ = NewBurst();
    lastTaken_ = now;
    for (; packed >= 0; packed = JsNextInput()) {
      Input input{packed, burst_, {}};
      if (Kind(packed) == kPasteInput) {
        char* text = JsTakePaste();
        input.pasted = text;
        std::free(text);
      }
      taken_.push_back(std::move(input));
    }
  }

  // One input taken in to the BIOS buffer, so that a burst is not cut off at its 15 keys; false
  // when none waited.
  bool HandOutKey() {
    TakeInput();
    if (taken_.empty()) return false;
    Input input = std::move(taken_.front());
    taken_.pop_front();
    int packed = input.packed;
    auto bits = [packed](int from, int count) {
      return static_cast<std::uint8_t>((packed >> from) & ((1 << count) - 1));
    };
    switch (Kind(packed)) {
      case kKeyInput: {
        bool alt = bits(10, 1) != 0;
        PushKey({.code = alt ? AltScanCode(static_cast<char>(bits(0, 8))) : bits(0, 8),
                 .extended = alt || bits(8, 1) != 0,
                 .shifted = bits(9, 1) != 0,
                 .burst = input.burst});
        break;
      }
      case kMouseInput:
        PushKey({.code = kMouseScan,
                 .extended = true,
                 .burst = input.burst,
                 .mouse = MouseReport{.action = static_cast<MouseAction>(bits(0, 3)),
                                      .button = static_cast<MouseButton>(bits(3, 2)),
                                      .column = bits(8, 8),
                                      .line = bits(16, 8)}});
        break;
      case kScrollLockInput:
        ToggleScrollLock();
        break;
      default:
        PushPaste(std::move(input.pasted), input.burst, false);
        break;
    }
    return true;
  }

  // An input as the page packed it, the burst it came in, a paste's text.
  struct Input {
    int packed;
    std::uint32_t burst;
    std::string pasted;
  };
  std::deque<Input> taken_;
  std::uint32_t burst_ = 0;
  double lastTaken_ = -kBurstGapMs;
  double frameFrom_ = 0;  // the last present or the browser's last turn, whichever came later
  Program viewer_;
};

}  // namespace

void OpenStorage(const std::string& seed) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(kStorage, error);
  bool kept = JsMountStorage(kStorage) != 0;
  if (!fs::exists(kSeeded, error)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(seed, error)) {
      fs::copy_file(entry.path(), fs::path(kStorage) / entry.path().filename(),
                    fs::copy_options::skip_existing, error);
    }
    std::ofstream(kSeeded) << "The samples and the library were given to this folder.\n";
  }
  if (chdir(kStorage) == 0 && kept) JsSaveStorage();
}

std::string DroppedFile() {
  char* path = JsDroppedFile();
  std::string dropped(path);
  std::free(path);
  return dropped;
}

std::string PatternFromAddress() {
  char* text = JsAddressPattern();
  std::string pattern(text);
  std::free(text);
  if (pattern.empty()) return "";
  // Outside the stored folder, so that the link leaves no file behind.
  const char* path = "/tmp/LINK.RLE";
  std::ofstream(path, std::ios::binary) << pattern;
  return path;
}

void SayOnPage(const std::string& message) {
  JsSay(message.c_str());
}

int RunInPage(Program program, Program viewer) {
  WebBackend backend(viewer);
  InstallBackend(&backend);
  int code = program();
  InstallBackend(nullptr);
  JsSaveStorage();
  JsEnded();
  return code;
}

}  // namespace platform::web
