/*
 * Looks up the embedded files by name and turns their bytes into text views, line lists and
 * numbered strings. find binary-searches embedded::files, so that table must be sorted by name.
 * text returns a view straight into the embedded bytes; lines copies each line, while lineTable
 * splits a file once into views kept in a per-file slot. string merges every file whose name
 * starts with strings into one id map on first use.
 */
#include "resources/Resources.h"

#include "resources/ResourceIndex.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>

namespace varrow::Resources {

namespace {

const embedded::EmbeddedFile* find(std::string_view name) {
    const auto* begin = embedded::files;
    const auto* end = embedded::files + embedded::fileCount;
    const auto* it = std::lower_bound(
        begin, end, name, [](const embedded::EmbeddedFile& f, std::string_view n) { return f.name < n; });
    return it != end && it->name == name ? it : nullptr;
}

// A backslash before n, t or another backslash becomes that character. Before any other character,
// both characters are kept, and a lone backslash at the very end is copied as is.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[++i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += '\\', out += s[i];
            break;
        }
    }
    return out;
}

} // namespace

std::unordered_map<int, std::string> parseStringTable(std::string_view tsv) {
    std::unordered_map<int, std::string> table;
    for (const std::string& line : splitLines(tsv)) {
        int id = 0;
        // The line must start with a number followed at once by a tab. A line of 12, a tab, then
        // Hello maps 12 to "Hello"; "12 Hello", or a line starting with text, is skipped.
        auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
        if (ec != std::errc() || rest == line.data() + line.size() || *rest != '\t') continue;
        const std::size_t textStart = static_cast<std::size_t>(rest - line.data()) + 1;
        // try_emplace keeps the first text for a repeated id.
        table.try_emplace(id, unescape(std::string_view(line).substr(textStart)));
    }
    return table;
}

std::string_view text(std::string_view name) {
    const auto* f = find(name);
    if (!f) return {};
    // The size is read through the entry's size pointer. The view points into the embedded bytes
    // and stays valid for the whole run.
    return {reinterpret_cast<const char*>(f->data), *f->size};
}

std::vector<std::string> splitLines(std::string_view rest) {
    std::vector<std::string> out;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3); // a UTF-8 byte-order mark
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        // Only a carriage return just before '\n' is stripped: "a\r\nb\n" gives {"a","b"} and
        // "a\n\nb" gives {"a","","b"}.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.emplace_back(line);
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return out;
}

std::vector<std::string> lines(std::string_view name) { return splitLines(text(name)); }

const std::vector<std::string_view>& lineTable(std::string_view name) {
    // One slot per embedded file, each filled once.
    struct Slot {
        std::once_flag once;
        std::vector<std::string_view> lines;
    };
    static const std::unique_ptr<Slot[]> slots(new Slot[embedded::fileCount]);
    static const std::vector<std::string_view> none;
    const auto* f = find(name);
    if (!f) return none;
    // The slot index is the entry's position in embedded::files, so each file has its own
    // once-flag, and its line views stay valid for the life of the process.
    Slot& slot = slots[static_cast<std::size_t>(f - embedded::files)];
    std::call_once(slot.once, [&] {
        std::string_view rest = text(name);
        if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
        while (!rest.empty()) {
            const std::size_t nl = rest.find('\n');
            std::string_view line = rest.substr(0, nl);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            slot.lines.push_back(line);
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
    });
    return slot.lines;
}

bool has(std::string_view name) { return find(name) != nullptr; }

std::string_view string(int id) {
    // Built once, on first use; static initialisation is thread-safe.
    // Every resource whose name starts with "strings" is a table, so that each
    // subsystem keeps its own file (strings.tsv, strings-iching.tsv ...); the
    // first file, by name, to hold an id wins.
    static const std::unordered_map<int, std::string> table = [] {
        std::unordered_map<int, std::string> all;
        for (std::size_t i = 0; i < embedded::fileCount; ++i) {
            const embedded::EmbeddedFile& f = embedded::files[i];
            if (!f.name.starts_with("strings")) continue;
            for (auto& [id, s] : parseStringTable(text(f.name))) all.try_emplace(id, std::move(s));
        }
        return all;
    }();
    // The returned view points into the static map and stays valid for the whole run.
    const auto it = table.find(id);
    return it == table.end() ? std::string_view() : std::string_view(it->second);
}

} // namespace varrow::Resources
