// The key decoder: terminal byte sequences in, PC keys out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace platform::terminal {
namespace {

// "K0D" a plain code, "X4B" an extended scan code, "+s" shifted, "+p" pasted, "SL" Scroll Lock,
// "RP" repaint, "ST" the answer to a status request, P"a\rb" a whole paste (Enter shown as \r, Tab
// as \t), P! one refused as too large.
std::string ShowPaste(const Input& input) {
  // Tested first because a refused paste carries no text and would otherwise show as an empty one,
  // P"".
  if (input.tooLarge) return "P!";
  std::string text = "P\"";
  for (char c : input.text) text += c == '\r' ? "\\r" : c == '\t' ? "\\t" : std::string(1, c);
  return text + '"';
}

// Turns a whole result into one line, so a single string comparison checks the kinds, the order
// and the number of inputs. Nothing decoded gives the empty string, which is what rows for dropped
// sequences expect.
std::string Show(const std::vector<Input>& inputs) {
  std::string text;
  for (const Input& input : inputs) {
    if (!text.empty()) text += ' ';
    // Room for the longest item with a two-digit code: X48+s+p is seven characters and the NUL
    // makes eight. A longer suffix needs a larger buffer, or snprintf cuts it off.
    char item[8];
    // Each continue here goes on with the loop, past the formatting below; only a Key breaks out
    // of the switch to reach it.
    switch (input.kind) {
      case InputKind::ScrollLock:
        text += "SL";
        continue;
      case InputKind::Repaint:
        text += "RP";
        continue;
      case InputKind::Paste:
        text += ShowPaste(input);
        continue;
      case InputKind::Status:
        text += "ST";
        continue;
      case InputKind::Key:
        break;
    }
    std::snprintf(item, sizeof item, "%c%02X%s%s", input.key.extended ? 'X' : 'K', input.key.code,
                  input.key.shifted ? "+s" : "", input.key.pasted ? "+p" : "");
    text += item;
  }
  return text;
}

// A view of the string's own storage, not a copy. Callers pass temporaries, as in Bytes("\033"),
// which live only to the end of the full expression, so use the span inside the call and don't
// keep it in a variable.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// All bytes in one read, then the escape timeout.
std::string DecodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<Input> out;
  DecodeKeys(decoder, Bytes(bytes), out);
  // Settles what is still held: a lone Esc becomes K1B here, while half a sequence such as ESC
  // [1;2 gives nothing.
  DecodeTimeout(decoder, out);
  return Show(out);
}

// One read per byte, as a slow link delivers them; the timeout only at the end.
std::string DecodeByteByByte(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<Input> out;
  // The same decoder serves all the reads, so whatever it has begun must survive from one call to
  // the next. No timeout runs between the bytes, or the ESC of an arrow key would turn into K1B.
  for (char b : bytes) DecodeKeys(decoder, Bytes(std::string(1, b)), out);
  DecodeTimeout(decoder, out);
  return Show(out);
}

// A row of either table, for keys or for mouse reports. The input is a std::string because one row
// holds a NUL byte.
struct Case {
  const char* what;
  std::string bytes;
  const char* keys;
};

// Many rows end in a plain q or a: its K71 or K61 proves that the sequence before it was swallowed
// to its last byte and no further. In xterm's modified keys the number after the semicolon is 1
// plus Shift 1, Alt 2, Ctrl 4, so 2 and 6 give +s and 5 does not. Alt+E appears as ESC e, as E5
// (0x65 with the top bit set) and as C3 A5, each giving X12. An octal escape ends after three
// digits, so "\0331a" is ESC, 1, a.
const Case kCases[] = {
    {"printable", "aZ~ ", "K61 K5A K7E K20"},
    {"Enter, CR or LF", "\r\n", "K0D K0D"},
    {"Backspace as DEL and ^H", "\x7f\x08", "K08 K08"},
    {"Tab", "\t", "K09"},
    {"Ctrl+C and Ctrl+Q reach the program", "\x03\x11", "K03 K11"},
    {"Ctrl+S and Ctrl+L are kept", "\x13\x0c", "SL RP"},
    {"Ctrl+Space gives nothing", std::string(1, '\0'), ""},
    {"lone Esc", "\033", "K1B"},
    {"Esc Esc", "\033\033", "K1B K1B"},
    {"Esc then Enter", "\033\r", "K1B K0D"},
    {"arrows", "\033[A\033[B\033[D\033[C", "X48 X50 X4B X4D"},
    {"application cursor keys", "\033OA\033OB\033OD\033OC", "X48 X50 X4B X4D"},
    {"xterm Shift+arrows", "\033[1;2A\033[1;2D", "X48+s X4B+s"},
    {"Ctrl+arrow is the arrow", "\033[1;5C", "X4D"},
    {"Shift+Ctrl+arrow is shifted", "\033[1;6B", "X50+s"},
    {"rxvt Shift+arrows", "\033[a\033[b\033[c\033[d", "X48+s X50+s X4D+s X4B+s"},
    {"Home/End, xterm", "\033[H\033[F\033OH\033OF", "X47 X4F X47 X4F"},
    {"Home/End, VT220 and rxvt", "\033[1~\033[4~\033[7~\033[8~", "X47 X4F X47 X4F"},
    {"Ins Del PgUp PgDn", "\033[2~\033[3~\033[5~\033[6~", "X52 X53 X49 X51"},
    {"modified editing keys", "\033[3;2~\033[5;5~\033[1;2H", "X53+s X49 X47+s"},
    {"rxvt shifted editing key", "\033[2$", "X52+s"},
    {"F1-F4 as SS3", "\033OP\033OQ\033OR\033OS", "X3B X3C X3D X3E"},
    {"F1-F5 as VT220", "\033[11~\033[12~\033[13~\033[14~\033[15~", "X3B X3C X3D X3E X3F"},
    {"F6-F10", "\033[17~\033[18~\033[19~\033[20~\033[21~", "X40 X41 X42 X43 X44"},
    {"F1-F5 on the Linux console", "\033[[A\033[[B\033[[C\033[[D\033[[E", "X3B X3C X3D X3E X3F"},
    {"Shift+F3", "\033[1;2R\033O2R", "X3D+s X3D+s"},
    {"Shift+Tab", "\033[Z", "X0F+s"},
    {"keypad Enter", "\033OM", "K0D"},
    {"Alt+letters, top row", "\033q\033w\033e\033r\033t\033y\033u\033i\033o\033p",
     "X10 X11 X12 X13 X14 X15 X16 X17 X18 X19"},
    {"Alt+letters, home row",
     "\033a\033s\033"
     "d\033"
     "f\033g\033h\033j\033k\033l",
     "X1E X1F X20 X21 X22 X23 X24 X25 X26"},
    {"Alt+letters, bottom row",
     "\033z\033x\033"
     "c\033v\033"
     "b\033n\033m",
     "X2C X2D X2E X2F X30 X31 X32"},
    {"Alt+Shift+letter", "\033E", "X12+s"},
    {"Alt+O alone is not SS3", "\033O", "X18+s"},
    // Alt as the meta bit (a stock xterm): the letter with its top bit set, as one byte in an
    // 8-bit locale, UTF-8 encoded (U+00C1-U+00DA, U+00E1-U+00FA) in a UTF-8 one.
    {"meta bit", "\xe5\xf2", "X12 X13"},
    {"meta bit then a key", "\xe5x", "X12 K78"},
    {"meta bit, the ends of the alphabet", "\xc1\xda\xe1\xfa", "X1E+s X2C+s X1E X2C"},
    {"meta bit in UTF-8", "\xc3\xa5\xc3\xba\xc3\xab", "X12 X2C X25"},
    {"meta bit in UTF-8, both ends and Shift", "\xc3\x81\xc3\x9a\xc3\xa1\xc3\xba",
     "X1E+s X2C+s X1E X2C"},
    {"meta bit in UTF-8 among keys", "a\xc3\xa5\033[A", "K61 X12 X48"},
    {"meta bit on no letter gives nothing", "\xc0\xdb\xe0\xfbq", "K71"},
    {"Latin-1 signs that are no meta letter are dropped",
     "\xc3\x80\xc3\x9b\xc3\xa0\xc3\xbb"
     "\xc2\xb0\xc3\xbc"
     "a",
     "K61"},
    {"UTF-8 text beyond Latin-1 is dropped whole",
     "\xc4\x81\xe2\x82\xac\xf0\x9f\x98\x80"
     "a",
     "K61"},
    {"stray continuation byte", "\x80", ""},
    {"Alt+digit has no PC key here", "\0331a", "K61"},
    {"unknown CSI swallowed whole", "\033[99;99zq", "K71"},
    {"unknown tilde key", "\033[99~q", "K71"},
    {"unknown SS3", "\033Oxq", "K71"},
    {"reports with private markers", "\033[?1;2cq\033[<0;1;2Mq", "K71 K71"},
    {"unknown Linux console key", "\033[[Zq", "K71"},
    {"sequence broken by a control byte", "\033[1;\rq", "K0D K71"},
    {"half a sequence at the timeout", "\033[1;2", ""},
    {"keys run together", "a\033[Ab\033OPc", "K61 X48 K62 X3B K63"},
    {"pasted text, then a typed key", "\033[200~a b~\033[201~c", "P\"a b~\" K63"},
    {"pasted line ends CR, LF and CRLF are one Enter each; Tab stays",
     "\033[200~a\rb\nc\r\nd\t\n\n\033[201~", "P\"a\\rb\\rc\\rd\\t\\r\\r\""},
    {"pasted control bytes, DEL, Esc and UTF-8 are dropped",
     "\033[200~\x03\x13\x0c\x7f\033x\xc3\xa9y\033[201~", "P\"xy\""},
    {"a key sequence in a paste is text, never a key", "\033[200~\033[A\033OP\033[201~",
     "P\"[AOP\""},
    {"two pastes are two", "\033[200~ab\033[201~\033[200~cd\033[201~", "P\"ab\" P\"cd\""},
    {"status answers between keys are no keys", "a\033[0nb\033[3n", "K61 ST K62 ST"},
    {"other answers and requests stay swallowed", "\033[5n\033[n\033[10nq", "K71"},
    {"a status answer amid a paste leaves the paste whole", "\033[200~ab\033[0ncd\033[201~",
     "ST P\"abcd\""},
    {"a begun end marker that is not one is text", "\033[200~a\033[20x\033[201~", "P\"a[20x\""},
    {"an empty paste gives nothing", "\033[200~\033[201~q", "K71"},
    {"old mouse encodings unasked for are dropped whole, never typed",
     "\033[M !!\033[M#!!\033[32;10;1Mq", "K71"},
    {"an end marker without a paste is swallowed", "\033[201~q", "K71"},
};

TEST(TerminalKeyDecoder, DecodesEverySequenceWholeOrSplit) {
  for (const Case& c : kCases) {
    EXPECT_EQ(DecodeAll(c.bytes), c.keys) << c.what;
    // Split reads must give the same keys as one read, so a row that passes above and fails here
    // points to state lost between calls.
    EXPECT_EQ(DecodeByteByByte(c.bytes), c.keys) << c.what << " (split reads)";
  }
}

// Mouse reports, with the decoder asked for them: "press L 10,1" for a press of the left button
// at column 10, line 1; keys as in Show.
std::string ShowMouse(const std::vector<Input>& inputs) {
  // Both lists are indexed by the enum's value, so their order must follow the enumerators. The
  // dash is the button of a wheel report, which has none.
  constexpr const char* kActions[] = {"press", "release", "drag", "wheel-up", "wheel-down"};
  constexpr const char* kButtons[] = {"L", "M", "R", "-"};
  std::string text;
  for (const Input& input : inputs) {
    if (!text.empty()) text += ' ';
    if (!input.key.mouse) {
      // Passed on alone, so Show adds no separator; the space before it was already added above.
      text += Show({input});
      continue;
    }
    MouseReport report = *input.key.mouse;
    // A mouse report travels as an extended key with a scan code of its own. Checking it in the
    // helper covers every report of every row, and a failed EXPECT records the failure without
    // ending the loop.
    EXPECT_TRUE(input.key.extended && input.key.code == kMouseScan);
    text += std::string(kActions[static_cast<int>(report.action)]) + " " +
            kButtons[static_cast<int>(report.button)] + " " + std::to_string(report.column) + "," +
            std::to_string(report.line);
  }
  return text;
}

std::string DecodeMouse(const std::string& bytes, bool byteByByte) {
  KeyDecoder decoder;
  // Set before any byte is decoded. Without it the decoder swallows such reports, as the rows on
  // private markers and old mouse encodings in kCases show.
  decoder.mouse = true;
  std::vector<Input> out;
  if (byteByByte) {
    for (char b : bytes) DecodeKeys(decoder, Bytes(std::string(1, b)), out);
  } else {
    DecodeKeys(decoder, Bytes(bytes), out);
  }
  DecodeTimeout(decoder, out);
  return ShowMouse(out);
}

// The button number is a sum: the low two bits name the button, 4, 8 and 16 are Shift, Alt and
// Ctrl, 32 is motion and 64 the wheel. So 34 is a drag with the right button, 24 is Alt and Ctrl
// with the left one, and 65 is wheel down. In the ESC [ < form a final M is a press and a final m
// a release. In the X10 form '*' is 42, less 32 is column 10, and '#' gives 3, a release that
// names no button, so the decoder has to remember the last one pressed.
const Case kMouseCases[] = {
    {"left click", "\033[<0;10;1M\033[<0;10;1m", "press L 10,1 release L 10,1"},
    {"middle and right buttons", "\033[<1;2;3M\033[<2;80;50m", "press M 2,3 release R 80,50"},
    {"drag with the left button held", "\033[<32;11;5M\033[<34;12;6M", "drag L 11,5 drag R 12,6"},
    {"wheel up and down", "\033[<64;40;12M\033[<65;40;13M", "wheel-up - 40,12 wheel-down - 40,13"},
    {"Shift, Alt and Ctrl change nothing", "\033[<4;1;2M\033[<24;3;4m",
     "press L 1,2 release L 3,4"},
    {"sideways wheel and extra buttons are dropped", "\033[<66;1;1M\033[<128;1;1Mq", "K71"},
    {"motion without a button is dropped", "\033[<35;5;5Mq", "K71"},
    {"a report without a cell is dropped", "\033[<0;;1M\033[<0;5Mq", "K71"},
    {"column 0 is no cell", "\033[<0;0;3Mq", "K71"},
    {"a report among keys", "a\033[<0;1;1Mb\033[A", "K61 press L 1,1 K62 X48"},
    {"far cells stay far", "\033[<0;300;999M", "press L 300,999"},
    {"a report inside a paste is text", "\033[200~\033[<0;1;1M\033[201~", "P\"[<0;1;1M\""},
    {"half a report at the timeout", "\033[<0;1", ""},
    // X10 and normal tracking: ESC [ M and three bytes, each the value plus 32.
    {"X10 click: a press is no Space", "\033[M *!\033[M#*!", "press L 10,1 release L 10,1"},
    {"X10 release of the button last pressed", "\033[M\"\"#\033[M#\"#",
     "press R 2,3 release R 2,3"},
    {"X10 drag and wheel", "\033[M@+%\033[Ma(%", "drag L 11,5 wheel-down - 8,5"},
    {"X10 far cell", "\033[M \xff\xff", "press L 223,223"},
    {"X10 motion without a button is dropped", "\033[MC!!q", "K71"},
    {"X10 report among keys", "a\033[M !!b", "K61 press L 1,1 K62"},
    {"half an X10 report at the timeout", "\033[M ", ""},
    // urxvt: ESC [ b ; x ; y M in decimal, b plus 32.
    {"urxvt click", "\033[32;10;1M\033[35;10;1M", "press L 10,1 release L 10,1"},
    {"urxvt wheel and drag", "\033[96;40;12M\033[64;3;4M", "wheel-up - 40,12 drag L 3,4"},
    {"urxvt-like sequences that are keys stay keys", "\033[1;2A\033[3~", "X48+s X53"},
};

TEST(TerminalKeyDecoder, DecodesMouseReportsWholeOrSplit) {
  for (const Case& c : kMouseCases) {
    EXPECT_EQ(DecodeMouse(c.bytes, false), c.keys) << c.what;
    // Split reads matter most for the X10 form: the three bytes after ESC [ M belong to the report
    // whatever they are, and a decoder that lost count would type the '*' of column 10 as a key.
    EXPECT_EQ(DecodeMouse(c.bytes, true), c.keys) << c.what << " (split reads)";
  }
}

TEST(TerminalKeyDecoder, EscWaitsForTheTimeoutBeforeItIsEsc) {
  KeyDecoder decoder;
  std::vector<Input> out;
  DecodeKeys(decoder, Bytes("\033"), out);
  EXPECT_TRUE(out.empty());
  // Tells the caller that a timeout is still owed. It must be false again once the sequence is
  // complete, as checked after the e.
  EXPECT_TRUE(WaitingForMore(decoder));
  DecodeKeys(decoder, Bytes("e"), out);  // in time: Alt+E
  EXPECT_EQ(Show(out), "X12");
  EXPECT_FALSE(WaitingForMore(decoder));

  // Cleared so that the second comparison sees only the late case and not the X12 from above.
  out.clear();
  DecodeKeys(decoder, Bytes("\033"), out);
  DecodeTimeout(decoder, out);  // too late: Esc, then a plain e
  DecodeKeys(decoder, Bytes("e"), out);
  EXPECT_EQ(Show(out), "K1B K65");
  EXPECT_FALSE(WaitingForMore(decoder));
}

TEST(TerminalKeyDecoder, CompleteSequencesNeedNoTimeout) {
  // One of each shape: CSI with a letter, with a modifier and with a tilde, SS3, the Linux
  // console's double bracket, and a plain byte. A key that waited for the timeout here would reach
  // the program late.
  for (const char* bytes : {"\033[A", "\033[1;2D", "\033[15~", "\033OP", "\033[[A", "a"}) {
    KeyDecoder decoder;
    std::vector<Input> out;
    DecodeKeys(decoder, Bytes(bytes), out);
    // Skips the first byte so that no raw ESC goes into the failure message; for "a" that leaves
    // an empty string.
    EXPECT_EQ(out.size(), 1u) << bytes + 1;
    EXPECT_FALSE(WaitingForMore(decoder)) << bytes + 1;
  }
}

// A paste whose end never comes must not keep the keyboard: Esc on its own ends it.
TEST(TerminalKeyDecoder, EscAloneEndsAPasteThatNeverEnded) {
  KeyDecoder decoder;
  std::vector<Input> out;
  // The last ESC could be the start of the end marker ESC [201~, so it is held. Only the timeout
  // settles it: the paste comes out first, then Esc as a key, and the q that follows is typed
  // normally.
  DecodeKeys(decoder, Bytes("\033[200~ab\033"), out);
  DecodeTimeout(decoder, out);
  DecodeKeys(decoder, Bytes("q"), out);
  EXPECT_EQ(Show(out), "P\"ab\" K1B K71");
}

// A paste is kept whole up to kLargestPaste bytes; a larger one is read to its end and refused,
// its text not held meanwhile.
TEST(TerminalKeyDecoder, APasteBeyondTheLimitIsReadToItsEndAndRefused) {
  // The largest size still kept and the first one refused, so a limit that is off by one fails on
  // one of the two.
  for (std::size_t size : {kLargestPaste, kLargestPaste + 1}) {
    KeyDecoder decoder;
    std::vector<Input> out;
    DecodeKeys(decoder, Bytes("\033[200~"), out);
    const std::string chunk(4000, 'o');
    for (std::size_t sent = 0; sent < size; sent += chunk.size()) {
      // The last piece is cut short so that exactly size bytes are sent, whether or not the limit
      // is a multiple of the chunk.
      DecodeKeys(decoder, Bytes(chunk.substr(0, std::min(chunk.size(), size - sent))), out);
    }
    if (size > kLargestPaste) {
      // Looks at the capacity and not the size, since clearing a buffer can leave its memory
      // allocated. It is checked before the end marker arrives, while the paste is still open.
      EXPECT_LT(decoder.pasted.capacity(), 64u);  // nothing held
    }
    DecodeKeys(decoder, Bytes("\033[201~q"), out);
    // An ASSERT, because the lines below index both entries. Two inputs mean one paste, even when
    // refused, and the q after it.
    ASSERT_EQ(out.size(), 2u) << size;
    EXPECT_EQ(out[0].kind, InputKind::Paste);
    EXPECT_EQ(out[0].tooLarge, size > kLargestPaste) << size;
    EXPECT_EQ(out[0].text.size(), size > kLargestPaste ? 0 : size);
    EXPECT_EQ(Show({out[1]}), "K71");
  }
}

// A paste whose end marker never comes is ended by the caller after a silence: the arrow keys
// after it are keys again.
TEST(TerminalKeyDecoder, APasteEndedBySilenceGivesTheKeyboardBack) {
  KeyDecoder decoder;
  std::vector<Input> out;
  DecodeKeys(decoder, Bytes("\033[200~ab\rc"), out);
  EXPECT_TRUE(PasteOpen(decoder));
  // Pasted text is not handed out piece by piece; it appears as one input when the paste ends.
  EXPECT_TRUE(out.empty());
  // Hands over what was collected, with the \r kept inside the text, and leaves paste mode.
  // Without it the two arrows below would be taken as more pasted text.
  EndPaste(decoder, out);
  EXPECT_FALSE(PasteOpen(decoder));
  DecodeKeys(decoder, Bytes("\033[A\033[B"), out);
  EXPECT_EQ(Show(out), "P\"ab\\rc\" X48 X50");
}

TEST(TerminalKeyDecoder, EndlessSequenceIsDroppedNotHeldForever) {
  KeyDecoder decoder;
  std::vector<Input> out;
  // A hundred parameter digits and no final byte, more than any real key sends.
  DecodeKeys(decoder, Bytes("\033[" + std::string(100, '1')), out);
  // The A is the final byte of the overlong sequence, so it must be neither an arrow key, X48, nor
  // a typed letter, K41. The timeout after it must add nothing either, and only the q comes
  // through.
  DecodeKeys(decoder, Bytes("A"), out);
  DecodeTimeout(decoder, out);
  DecodeKeys(decoder, Bytes("q"), out);
  EXPECT_EQ(Show(out), "K71");
}

}  // namespace
}  // namespace platform::terminal
