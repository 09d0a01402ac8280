#include "platform/terminal/tty.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/printable.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/title_sequence.h"

namespace platform::terminal {
namespace {

// Everything the signal handlers touch is prepared before they are installed.
termios savedTermios{};
termios rawTermios{};  // ours: curses writes to a pipe, so it cannot put the modes back itself
std::array<char, 256> resetBytes{};
std::size_t resetLength = 0;
volatile sig_atomic_t taken = 0;  // curses owns the terminal (not during a child program)
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t stopAsked = 0;  // SIGTSTP from outside: let go of the terminal, then stop
volatile sig_atomic_t continued = 0;  // SIGCONT: whoever had the terminal meanwhile reset it
int wakePipe[2] = {-1, -1};
SCREEN* screen = nullptr;
std::string blockCursor;  // DECSCUSR for a blinking block, where terminfo knows it
std::string cursorReset;  // DECSCUSR back to the user's own cursor
std::string titleOn;      // the window's title saved and ours shown; empty when we show none
// Bracketed paste, so that pasted text is told from typed keys; terminals without it ignore it.
constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";
// Mouse reports: presses and releases (1000), motion with a button held (1002), in the SGR
// encoding (1006), which has no limit on the column and tells which button was released.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
bool mouseWanted = false;  // asked for by the program and not turned off by KELMAR_MOUSE=0
bool mouseHeld = false;    // off for a while (HoldMouseReports)

constexpr std::array kFatalSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                      SIGBUS,  SIGFPE, SIGILL, SIGABRT};
// The other signals whose default action ends the process, handled the same way where they are
// still at that default: an ignored one cannot end us, and one somebody else handles is theirs
// (a profiler's SIGPROF). SIGXFSZ is among them: a save ignores it while it writes and fails
// instead. SIGIO is SIGPOLL where it ends the process and ignored by default elsewhere. The
// real-time signals are added from SIGRTMIN to SIGRTMAX: the C library keeps the ones it uses
// below SIGRTMIN, and curses uses none.
constexpr std::array kEndingSignals = {
    SIGTRAP,   SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef __linux__
    SIGSTKFLT, SIGPWR,
#endif
};

std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The bytes that undo our screen: CAN first, which ends any sequence a signal cut in half;
// cnorm after rmcup, as leaving the alternate screen may bring back the cursor state saved on
// entering it, which was hidden.
void PrepareResetBytes() {
  // Appended in order: `"\x18" + string` inserts at the front, which GCC 12 at -O3 mistakes
  // for an overlapping copy (-Wrestrict).
  std::string bytes = "\x18";
  bytes += Capability("sgr0") + cursorReset + kPasteOff + (mouseWanted ? kMouseOff : "") +
           (titleOn.empty() ? "" : kTitleBack) + Capability("rmcup") + Capability("cnorm");
  resetLength = std::min(bytes.size(), resetBytes.size());
  std::memcpy(resetBytes.data(), bytes.data(), resetLength);
}

void PrepareCursorShapes() {
  std::string set = Capability("Ss");
  if (set.empty()) return;  // no DECSCUSR: the terminal's own cursor it is
  blockCursor = tiparm(set.c_str(), 1);
  cursorReset = Capability("Se");
  if (cursorReset.empty()) cursorReset = "\x1b[0 q";
}

// Async-signal-safe only: write, tcsetattr, sigaction, raise.
void OnFatalSignal(int signal) {
  if (taken) {
    ssize_t written = write(STDOUT_FILENO, resetBytes.data(), resetLength);
    (void)written;
    tcflush(STDIN_FILENO, TCIFLUSH);  // keys meant for us are not the shell's commands
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
    taken = 0;
  }
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  raise(signal);  // delivered on return, now with its default action and exit status
}

// Wakes a poll() on WakeDescriptor(): the work is done at the next yield, outside the handler.
void WakeUp(volatile sig_atomic_t& flag) {
  int savedErrno = errno;
  flag = 1;
  ssize_t written = write(wakePipe[1], "w", 1);
  (void)written;
  errno = savedErrno;
}

void OnResize(int) {
  WakeUp(resized);
}

// A continue also settles a stop still waiting for its yield: the user wants us running.
void OnContinue(int) {
  stopAsked = 0;
  WakeUp(continued);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = signal == SIGWINCH || signal == SIGCONT || signal == SIGTSTP ? SA_RESTART : 0;
  sigaction(signal, &action, nullptr);
}

void HandleIfDefault(int signal, void (*handler)(int)) {
  struct sigaction now {};
  if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_DFL &&
      (now.sa_flags & SA_SIGINFO) == 0) {
    Handle(signal, handler);
  }
}

void OnStopAsked(int signal);

// Stops the process as SIGTSTP does by default, and carries on here once continued.
void StopNow() {
  Handle(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // inside the handler it is blocked: delivered here
  Handle(SIGTSTP, OnStopAsked);
}

// With curses holding the terminal the stop waits for the next yield, where the terminal can be
// given back properly; otherwise (a child program has it) the whole job stops at once.
void OnStopAsked(int) {
  int savedErrno = errno;
  if (taken) {
    WakeUp(stopAsked);
  } else {
    StopNow();
  }
  errno = savedErrno;
}

bool OpenWakePipe() {
  if (wakePipe[0] >= 0) return true;
  if (pipe(wakePipe) != 0) return false;
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);  // a child program has no business with it
  }
  return true;
}

// The page in the locale's own character set, or in C.UTF-8 where nobody set one (see
// WantsUtf8Instead).
void ChooseCharacterSet() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (WantsUtf8Instead(chosen, RequestedLocale())) std::setlocale(LC_CTYPE, "C.UTF-8");
  UseCharset(CharsetNamed(nl_langinfo(CODESET)));
}

// Raw as kilo has it: no echo, no line editing, no signals from keys, no flow control, no CR/NL
// translation on input; output processing stays as curses wants it.
void EnterRawMode() {
  raw();
  noecho();
  nonl();
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  mode.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | IXOFF);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  rawTermios = mode;
  def_prog_mode();  // what endwin and its return go back and forth between
}

void ShowBlockCursor() {
  if (!blockCursor.empty()) SendBytes(blockCursor);
}

void RestoreUserCursor() {
  if (!cursorReset.empty()) SendBytes(cursorReset);
}

void StartMouseReports() {
  if (mouseWanted && !mouseHeld) SendBytes(kMouseOn);
}

void StopMouseReports() {
  if (mouseWanted && !mouseHeld) SendBytes(kMouseOff);
}

// The modes KELMAR sets beyond curses: on whenever it has the terminal, off whenever it lets go.
void EnterOwnModes() {
  ShowBlockCursor();
  if (!titleOn.empty()) SendBytes(titleOn);
  SendBytes(kPasteOn);
  StartMouseReports();
}

void LeaveOwnModes() {
  RestoreUserCursor();
  if (!titleOn.empty()) SendBytes(kTitleBack);
  SendBytes(kPasteOff);
  StopMouseReports();
}

// KELMAR_MOUSE=0 leaves the mouse to the terminal (its own selection and scrolling).
bool MouseAllowed() {
  const char* setting = std::getenv("KELMAR_MOUSE");
  return setting == nullptr || std::strcmp(setting, "0") != 0;
}

void GiveBackAtExit() {
  GiveBackTerminal();
}

// TERM as the user set it, for messages; any bytes at all can be in it.
std::string TermShown() {
  const char* term = std::getenv("TERM");
  return platform::Printable(term == nullptr ? "" : term);
}

// Says what stopped us when it is not the terminal: curses reports an entry it could not open
// (too few file descriptors) as one that does not exist.
bool SaidOutOfFiles() {
  int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe >= 0) {
    close(probe);
    return false;
  }
  std::fprintf(stderr, "KELMAR cannot read the terminal's description (terminfo): %s\n",
               std::strerror(errno));
  return true;
}

// Without cursor addressing (TERM=dumb, a printing terminal) the page cannot be drawn at all.
// Asked of terminfo alone, before curses writes anything.
bool CanDrive(const char* term) {
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    if (!SaidOutOfFiles()) {
      std::fprintf(stderr,
                   error == -1 ? "KELMAR cannot find the terminfo database (TERM=%s).\n"
                               : "KELMAR cannot drive this terminal (TERM=%s): terminfo has no "
                                 "entry for it.\n",
                   TermShown().c_str());
    }
    return false;
  }
  bool addressable = !Capability("cup").empty();
  del_curterm(cur_term);
  if (!addressable) {
    std::fprintf(stderr,
                 "KELMAR cannot drive this terminal (TERM=%s): it cannot move the cursor.\n",
                 TermShown().c_str());
  }
  return addressable;
}

}  // namespace

bool TakeTerminal(bool mouse) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("KELMAR runs in a terminal; standard input and output must be one.\n", stderr);
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &savedTermios) != 0) {
    std::fprintf(stderr, "KELMAR cannot read the terminal's modes: %s\n", std::strerror(errno));
    return false;
  }
  if (!OpenWakePipe()) {
    std::fprintf(stderr, "KELMAR cannot open a pipe: %s\n", std::strerror(errno));
    return false;
  }
  // Without TERM nothing is known of the terminal: drive it as a plain VT100, which has no
  // colours and so gets the monochrome look.
  const char* term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') term = "vt100";
  if (!CanDrive(term)) return false;
  ChooseCharacterSet();
  // Ours before curses starts: it then leaves SIGWINCH, SIGINT, SIGTERM and SIGTSTP to us.
  Handle(SIGWINCH, OnResize);
  Handle(SIGTSTP, OnStopAsked);
  Handle(SIGCONT, OnContinue);
  for (int signal : kFatalSignals) Handle(signal, OnFatalSignal);
  for (int signal : kEndingSignals) HandleIfDefault(signal, OnFatalSignal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) HandleIfDefault(signal, OnFatalSignal);
  screen = newterm(term, OpenOutput(), stdin);
  if (screen == nullptr) {
    if (!SaidOutOfFiles())
      std::fprintf(stderr, "KELMAR cannot drive this terminal (TERM=%s).\n", TermShown().c_str());
    return false;
  }
  // Curses writes to a pipe, which has no size: the window's it is, and so is the scrolling
  // region curses set from terminfo's size (a shell's lines after ours would stay on one line).
  if (winsize size{}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
    resizeterm(size.ws_row, size.ws_col);
    std::string region = Capability("csr");
    if (!region.empty() && Capability("smcup").empty()) {
      putp(tiparm(region.c_str(), 0, size.ws_row - 1));  // behind curses's own, still unsent
    }
  }
  mouseWanted = mouse && MouseAllowed();
  mouseHeld = false;
  PrepareCursorShapes();
  PrepareResetBytes();
  taken = 1;
  static bool atExitRegistered = false;
  if (!atExitRegistered) std::atexit(GiveBackAtExit);
  atExitRegistered = true;
  EnterRawMode();
  typeahead(-1);  // we read the keyboard ourselves; curses must not peek at it mid-update
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(0);
  EnterOwnModes();
  return true;
}

void GiveBackTerminal() {
  if (screen == nullptr) return;
  if (taken) {
    LeaveOwnModes();
    endwin();
    DrainOutput();
  }
  taken = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTermios);
  delscreen(screen);
  screen = nullptr;
  titleOn.clear();
}

void LendTerminal() {
  if (!taken) return;
  LeaveOwnModes();
  def_prog_mode();
  endwin();  // normal screen, cursor visible, the tty as the user had it
  DrainOutput();
  tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  taken = 0;
}

void RetakeTerminal() {
  if (taken || screen == nullptr) return;
  reset_prog_mode();
  tcsetattr(STDIN_FILENO, TCSANOW, &rawTermios);
  taken = 1;
  continued = 0;  // a continue meanwhile (the child stopped with us) is settled by this
  EnterOwnModes();
  clearok(curscr, TRUE);
  resized = 1;  // the child may have left the window another size
}

void SetWindowTitle(std::string_view title) {
  if (screen == nullptr || !TakesTitles()) return;
  if (taken && !titleOn.empty()) SendBytes(kTitleBack);
  titleOn = TitleOn(title, TerminalCharset());
  if (taken) SendBytes(titleOn);
  PrepareResetBytes();
}

bool SettleStopAndContinue() {
  if (!taken) return false;
  if (stopAsked) {
    stopAsked = 0;
    continued = 0;
    LendTerminal();
    // Already continued (the shell took the terminal first and the hand-over stopped us on
    // SIGTTOU until fg): stopping now would stop us behind the user's back.
    if (!continued) StopNow();
    RetakeTerminal();
    return true;
  }
  if (!continued) return false;
  // A SIGSTOP cannot be caught: the shell that had the terminal meanwhile left its own modes.
  // Back to ours, and let go and take again so that every screen mode is sent afresh.
  reset_prog_mode();
  LendTerminal();
  RetakeTerminal();
  return true;
}

bool StopWaiting() {
  return taken && stopAsked;
}

void HoldMouseReports(bool off) {
  if (off == mouseHeld || !taken) return;
  if (off) StopMouseReports();
  mouseHeld = off;
  if (!off) StartMouseReports();
}

bool MouseReportsWanted() {
  return mouseWanted;
}

int WakeDescriptor() {
  return wakePipe[0];
}

bool TakeResize() {
  std::array<char, 64> drain{};
  while (read(wakePipe[0], drain.data(), drain.size()) > 0) {
  }
  bool was = resized != 0;
  resized = 0;
  return was;
}

int TerminalColours() {
  if (cur_term != nullptr) return std::max(tigetnum("colors"), 0);
  // Asked before the terminal is taken: terminfo loaded for the question and dropped again.
  const char* term = std::getenv("TERM");
  int error = 0;
  if (setupterm(term == nullptr || term[0] == '\0' ? "vt100" : term, STDOUT_FILENO, &error) != OK)
    return 0;
  int colours = std::max(tigetnum("colors"), 0);
  del_curterm(cur_term);
  return colours;
}

}  // namespace platform::terminal
