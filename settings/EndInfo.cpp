/*
 * Reads and writes the closing text stored under dat in the home folder. Reading decodes the GBK
 * bytes to UTF-8 and splits them into lines, keeping one result per path and thread until the
 * file's stamp changes. Writing joins the lines with "\r\n" and encodes them back to GBK.
 * closingText adds the lines to a report only when the chart settings turn global/endinfo on.
 */
#include "settings/EndInfo.h"

#include <map>

#include "settings/FileStamp.h"
#include "settings/Settings.h"
#include "text/Gbk.h"

namespace varrow {

std::filesystem::path endInfoPath(const std::filesystem::path& home) { return home / "dat" / "EndInfo.txt"; }

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // A "\r\n" pair counts as one break, while a lone '\r' or '\n' each ends a line, so
        // "a\r\nb\rc" gives {"a","b","c"}.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> readEndInfo(const std::filesystem::path& home) {
    struct Parsed {
        FileStamp stamp;
        std::optional<std::vector<std::string>> lines;
    };
    // Read again only when the file changed; per thread, so no lock.
    thread_local std::map<std::filesystem::path, Parsed> parsed;
    const std::filesystem::path path = endInfoPath(home);
    const FileStamp stamp = FileStamp::of(path);
    auto it = parsed.find(path);
    if (it == parsed.end() || !it->second.stamp.unchanged(stamp)) {
        std::string bytes;
        std::optional<std::vector<std::string>> lines;
        if (readWholeFile(path, bytes)) lines = splitLines(Gbk::toUtf8(bytes));
        // A failed read is cached as nothing under the same stamp, and is retried once the stamp
        // changes.
        it = parsed.insert_or_assign(path, Parsed{stamp, std::move(lines)}).first;
    }
    return it->second.lines;
}

bool writeEndInfo(const std::filesystem::path& home, const std::vector<std::string>& lines,
                  std::string& error) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return writeWholeFile(endInfoPath(home), Gbk::fromUtf8(text), error);
}

std::string closingText(const std::filesystem::path& home, const IniFile& chartSettings) {
    if (!chartSettings.get(setini::globalEndinfo)) return {};
    std::string text;
    if (auto lines = readEndInfo(home))
        for (const std::string& line : *lines) text += line + "\n";
    return text;
}

} // namespace varrow
