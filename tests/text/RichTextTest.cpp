/*
 * Tests RichText: character positions against GBK byte length, searching within a range, restyling
 * into spans, and output as RTF, plain GBK text and HTML, including saving, loading and their
 * failures. Most tests start from styledReport(), which builds a report the way the engines do,
 * then compare text, spans or output. File tests use temporary-directory names that carry the
 * process id and remove what they create. The last test runs the shared report-sink cases against
 * RichText, comparing span size, colour and boldness but not the font name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "text/Gbk.h"
#include "text/RichText.h"
#include "text/RtfReader.h"

namespace varrow {
namespace {

// Colours keep red in the low byte and blue in the high byte, as the RTF colour table and HTML
// checks below show.
constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;

std::string readBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The process id in the name keeps runs in parallel processes from using the same file.
std::filesystem::path tempPath(const char* name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

// The engines' way of writing a report: text in the default style, then
// marker pieces found and restyled.
RichText styledReport() {
    RichText doc;
    doc.SetDefaultStyle(12, 0, false);
    doc.SetText("乾造  己卯\n排大运：\n{a\\b}");
    // Positions count characters: "乾造" and two blanks put "己卯" at 4; a count of TextLength() bytes
    // is at least the character count, so it covers the whole text.
    int p = doc.FindText("己卯", 0, doc.TextLength());
    doc.Select(p, 2);
    doc.SetSelectionColour(kRed);
    // The search starts at p, giving 7 (乾造, two blanks, 己卯 and the break take 0 to 6); Select(c,
    // 4) covers "排大运：".
    int c = doc.FindText("排大运", p, doc.TextLength() - p);
    doc.Select(c, 4);
    doc.SetSelectionColour(kBlue);
    doc.SetSelectionBold(true);
    // c + 5 = 12 is "{", where the five characters "{a\b}" fill 12 to 16, so a length of 100 stops
    // at 5.
    doc.Select(c + 5, 100); // runs past the end: clamped
    doc.SetSelectionSize(10);
    doc.Home();
    return doc;
}

TEST(RichText, RestylingGivesTheExpectedSpans) {
    RichText doc = styledReport();
    TextStyle plain{"宋体", 12, 0, false};
    TextStyle red{"宋体", 12, kRed, false};
    TextStyle blue{"宋体", 12, kBlue, true};
    TextStyle small{"宋体", 10, 0, false};
    // The restyled runs 4–5, 7–10 and 12–16 split the default text into six spans, with the breaks
    // at 6 and 11 left plain.
    std::vector<StyledSpan> expected = {{0, 4, plain}, {4, 2, red},    {6, 1, plain},
                                        {7, 4, blue},  {11, 1, plain}, {12, 5, small}};
    EXPECT_EQ(doc.spans(), expected);
    EXPECT_EQ(doc.text(), "乾造  己卯\n排大运：\n{a\\b}");
    EXPECT_EQ(doc.CaretLine(), 0);
}

TEST(RichText, PositionsCountCharactersAndLengthCountsGbkBytes) {
    RichText doc;
    doc.SetText("ab\r\n中文\rc");
    EXPECT_EQ(doc.text(), "ab\n中文\nc"); // "\r\n" and a lone "\r" are one break
    EXPECT_EQ(doc.size(), 7);
    // Each line break counts as two bytes, as it does when saved with CRLF: 2 + 2 + 4 + 2 + 1 =
    // 11, while size() counts 7 characters.
    EXPECT_EQ(doc.TextLength(), 2 + 2 + 4 + 2 + 1);
    doc.Select(4, 3);
    // Select(4, 3) covers "文", the break and "c"; the caret line reported is that of the
    // selection's end, 7, on the third line.
    EXPECT_EQ(doc.CaretLine(), 2);
    doc.Home();
    EXPECT_EQ(doc.selectionStart(), 0);
    EXPECT_EQ(doc.selectionLength(), 0);
}

TEST(RichText, FindTextStaysInsideItsRange) {
    RichText doc;
    doc.SetText("大运 甲子 大运 乙丑");
    struct Case {
        const char* needle;
        int from, count, expected;
    } cases[] =
        {
            {"大运", 0, 100, 0}, {"大运", 1, 100, 6},  {"大运", 1, 7, 6},
            {"大运", 1, 6, -1}, // match must end in range
            {"乙丑", 0, 12, 9},  {"丙寅", 0, 100, -1}, {"大运", -1, 5, -1},
            {"大运", 12, 5, -1}, {"", 0, 10, -1},      {"子", 0, 0, -1},
        };
    for (const Case& c : cases)
        EXPECT_EQ(doc.FindText(c.needle, c.from, c.count), c.expected)
            << c.needle << " " << c.from << " " << c.count;
}

TEST(RichText, DefaultStyleAppliesToTextPlacedAfterwards) {
    RichText doc;
    // The font name from SetFont shows up in the style of text placed later, alongside the default
    // size, colour and bold.
    doc.SetFont("黑体", 14);
    EXPECT_EQ(doc.BaseFontSize(), 14);
    doc.SetDefaultStyle(doc.BaseFontSize(), kBlue, true);
    doc.SetText("甲");
    EXPECT_EQ(doc.styleAt(0), (TextStyle{"黑体", 14, kBlue, true}));
    doc.Clear();
    EXPECT_EQ(doc.size(), 0);
    EXPECT_EQ(doc.TextLength(), 0);
    EXPECT_EQ(doc.FindText("甲", 0, 10), -1);
}

TEST(RichText, RtfUsesCodePage936AndAColourTable) {
    // All of the RTF must be ASCII: GBK bytes appear as \'hh escapes and braces and backslashes
    // are escaped, as the loop at the end checks.
    std::string rtf = styledReport().toRtf();
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtf.find("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;"), std::string::npos); // 宋体 in GBK
    EXPECT_NE(rtf.find("\\red255\\green0\\blue0;"), std::string::npos);
    EXPECT_NE(rtf.find("\\red0\\green0\\blue255;"), std::string::npos);
    EXPECT_NE(rtf.find("\\'c7\\'ac\\'d4\\'ec"), std::string::npos); // 乾造
    EXPECT_NE(rtf.find("\\{a\\\\b\\}"), std::string::npos);
    for (unsigned char c : rtf) EXPECT_LT(c, 0x80);
}

TEST(RichText, RtfReadsBackTheSameTextAndRuns) {
    RichText doc = styledReport();
    // A background colour is set so the round trip also carries it through the file; a loaded
    // document must not count as modified.
    doc.SetBackground(12635344);
    std::filesystem::path path = tempPath("round.rtf");
    ASSERT_TRUE(doc.SaveFile(path.string(), false));
    RichText back;
    ASSERT_TRUE(back.LoadFile(path.string()));
    EXPECT_EQ(back.text(), doc.text());
    EXPECT_EQ(back.spans(), doc.spans());
    EXPECT_FALSE(back.IsModified());
    std::filesystem::remove(path);
}

TEST(RichText, RtfKeepsCharactersGbkLacksAsUnicode) {
    RichText doc;
    doc.SetText("한 😀 €");
    std::string rtf = doc.toRtf();
    EXPECT_NE(rtf.find("\\u-10916?"), std::string::npos); // 한 U+D55C as a signed 16-bit value
    RichText back;
    std::filesystem::path path = tempPath("unicode.rtf");
    ASSERT_TRUE(doc.SaveFile(path.string(), false));
    ASSERT_TRUE(back.LoadFile(path.string()));
    EXPECT_EQ(back.text(), doc.text());
    std::filesystem::remove(path);
}

TEST(RichText, PlainSaveWritesGbkWithCrLfAndLoadsBack) {
    RichText doc = styledReport();
    std::filesystem::path path = tempPath("plain.txt");
    ASSERT_TRUE(doc.SaveFile(path.string(), true));
    std::string bytes = readBytes(path);
    // Breaks become CRLF and the text becomes GBK; no style information is written.
    EXPECT_EQ(bytes, Gbk::fromUtf8("乾造  己卯\r\n排大运：\r\n{a\\b}"));
    RichText back;
    back.SetDefaultStyle(9, kRed, false);
    // A file that is not RTF loads as plain GBK in one span, styled with the default set just
    // before, so its colour is kRed.
    ASSERT_TRUE(back.LoadFile(path.string())); // not rich text: read as plain GBK
    EXPECT_EQ(back.text(), doc.text());
    EXPECT_EQ(back.spans().size(), 1u);
    EXPECT_EQ(back.styleAt(0).colour, kRed);
    std::filesystem::remove(path);
    // Loading a removed file and saving into a folder that does not exist must both return false.
    EXPECT_FALSE(back.LoadFile(path.string()));
    EXPECT_FALSE(doc.SaveFile((tempPath("no-such-dir") / "x.rtf").string(), false));
}

TEST(RichText, RtfFromOtherWritersReadsTheCommonSubset) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset134 "
        "\\'cb\\'ce\\'cc\\'e5;}}{\\colortbl;\\red0\\green128\\blue0;}{\\*\\generator x;}"
        "{\\info{\\title hidden}}\\pard\\f1\\fs20 \\'d6\\'d0{\\cf1\\b x\\b0 y}\\par z\\u20013?}";
    RichText doc;
    std::filesystem::path path = tempPath("other.rtf");
    std::ofstream(path, std::ios::binary) << rtf;
    ASSERT_TRUE(doc.LoadFile(path.string()));
    EXPECT_EQ(doc.text(), "中xy\nz中");
    EXPECT_EQ(doc.styleAt(0), (TextStyle{"宋体", 10, 0, false}));
    EXPECT_EQ(doc.styleAt(1), (TextStyle{"宋体", 10, 0x008000, true}));
    EXPECT_EQ(doc.styleAt(2), (TextStyle{"宋体", 10, 0x008000, false}));
    // Position 3 is the break after the group closes, where the colour falls back to 0.
    EXPECT_EQ(doc.styleAt(3).colour, 0);
    std::filesystem::remove(path);
}

TEST(RichText, DamagedUnicodeEscapesBecomeReplacementCharacters) {
    struct Case {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 a\\u5444444?b}", "a\uFFFDb"},         // beyond any 16-bit unit
        {"{\\rtf1 a\\u4294967393?b}", "a\uFFFDb"},      // would wrap to "a" in an int
        {"{\\rtf1 a\\u-10179?b}", "a\uFFFDb"},          // a high surrogate alone
        {"{\\rtf1 a\\u-8704?b}", "a\uFFFDb"},           // a low surrogate alone
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"}, // a pair
    };
    for (const Case& c : cases) {
        RichText doc;
        ASSERT_TRUE(readRtf(c.rtf, doc)) << c.rtf;
        EXPECT_EQ(doc.text(), c.text) << c.rtf;
        RichText back;
        // Writing the decoded text as RTF again and reading it back must give the same text.
        ASSERT_TRUE(readRtf(doc.toRtf(), back));
        EXPECT_EQ(back.text(), doc.text()) << c.rtf;
    }
}

TEST(RichText, SaveOverAnOldFileIsAllOrNothing) {
    std::string tmpl = tempPath("save-XXXXXX").string();
    // mkdtemp fills in the X's and creates a fresh directory, so the entry count below sees only
    // this test's files.
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    std::filesystem::path dir = tmpl;
    RichText doc = styledReport();
    // A folder in the way of the file: refused, and nothing left beside it.
    std::filesystem::create_directory(dir / "folder.rtf");
    // A directory at the target path makes the save fail.
    EXPECT_FALSE(doc.SaveFile((dir / "folder.rtf").string(), false));
    std::ofstream(dir / "kept.rtf", std::ios::binary) << "old";
    ASSERT_TRUE(doc.SaveFile((dir / "kept.rtf").string(), false));
    EXPECT_EQ(readBytes(dir / "kept.rtf"), doc.toRtf());
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    // Only folder.rtf and kept.rtf may remain after both saves.
    EXPECT_EQ(entries, 2) << "no temporary file left";
    std::filesystem::remove_all(dir);
}

TEST(RichText, LoadRefusesAFifoInsteadOfHanging) {
    std::filesystem::path fifo = tempPath("note.rtf");
    // Opening a FIFO with no writer for reading would block, so LoadFile must refuse it and return
    // false.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    RichText doc;
    EXPECT_FALSE(doc.LoadFile(fifo.string()));
    std::filesystem::remove(fifo);
}

TEST(RichText, HtmlEscapesAndCarriesTheStyles) {
    RichText doc = styledReport();
    doc.SetBackground(12635344); // 0xC0CCD0: red 0xD0, green 0xCC, blue 0xC0
    std::string html = doc.toHtml();
    EXPECT_NE(html.find("background:#d0ccc0"), std::string::npos);
    EXPECT_NE(html.find("color:#ff0000\">己卯</span>"), std::string::npos);
    EXPECT_NE(html.find("color:#0000ff;font-weight:bold\">排大运：</span>"), std::string::npos);
    EXPECT_NE(html.find("font-size:10pt"), std::string::npos);
    // No "<a" in the output means no link markup is produced.
    EXPECT_EQ(html.find("<a"), std::string::npos);
}

// Optional check that a real word processor reads our RTF: only where
// LibreOffice is installed.
TEST(RichText, LibreOfficeConvertsTheRtfToTheSameText) {
    // The test depends on an external program, so it skips where that program is not found.
    if (std::system("command -v libreoffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice not installed";
    RichText doc = styledReport();
    std::filesystem::path dir = tempPath("lo");
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(doc.SaveFile((dir / "report.rtf").string(), false));
    std::string cmd =
        "cd '" + dir.string() +
        "' && libreoffice --headless --convert-to 'txt:Text (encoded):UTF8' report.rtf >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string txt = readBytes(dir / "report.txt");
    // Drops a UTF-8 byte-order mark and trailing line breaks before comparing.
    if (txt.rfind("\xEF\xBB\xBF", 0) == 0) txt.erase(0, 3);
    while (!txt.empty() && (txt.back() == '\n' || txt.back() == '\r')) txt.pop_back();
    std::string expected = doc.text();
    // LibreOffice writes a run of blanks with six-per-em spaces between them.
    for (std::size_t p; (p = txt.find("\xE2\x80\x86")) != std::string::npos;) txt.erase(p, 3);
    std::string got;
    // CR characters are dropped, so CRLF in the converted file matches the document's "\n" breaks.
    for (char c : txt)
        if (c != '\r') got += c;
    EXPECT_EQ(got, expected);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace varrow

#include "tests/text/ReportSinkContract.h"

namespace varrow {
namespace {

TEST(RichText, MeetsTheReportSinkContract) {
    // Each case styles a fresh document; its spans are reduced to start, length, size, colour and
    // bold, so the font name takes no part in the comparison.
    for (const contract::Case& c : contract::reportSinkCases()) {
        RichText doc;
        c.apply(doc);
        EXPECT_EQ(doc.text(), c.text) << c.name;
        std::vector<contract::Span> spans;
        for (const StyledSpan& s : doc.spans())
            spans.push_back({s.start, s.length, s.style.size, s.style.colour, s.style.bold});
        EXPECT_EQ(spans, c.spans) << c.name;
        EXPECT_EQ(doc.CaretLine(), c.caretLine) << c.name;
    }
}

} // namespace
} // namespace varrow
