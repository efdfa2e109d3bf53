/*
 * Keeps an INI file's parsed contents in a SimpleIni object, converting the GBK bytes on disk to
 * UTF-8 on load and back to GBK on save. Impl holds the contents either alone or shared read-only
 * through share(). Every write goes through writable(), which gives a shared copy its own parse
 * before changing it. Reads fall back to the caller's default for any missing or unparsable value.
 * Writes reach the disk at once only in write-through mode, through written().
 */
#include "settings/IniFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#define SI_NO_CONVERSION
// The template compiled here, not taken from the shared library (which needs ICU).
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "text/Gbk.h"
#include "text/SafeFile.h"

namespace varrow {

namespace {
// Keys compare case-insensitively, as INI files always have; that is why
// the text must be UTF-8 here and never raw GBK.
std::unique_ptr<CSimpleIniA> newIni() {
    // The arguments ask for UTF-8 text, no repeated keys (setting a key again replaces its value)
    // and no multi-line values.
    auto ini = std::make_unique<CSimpleIniA>(true, false, false);
    // Saves lines as "key=value", with no blanks around the equals sign.
    ini->SetSpaces(false);
    return ini;
}
} // namespace

// The parsed contents, either this file's own or shared read-only with the
// copies share() made; the first write to a shared one copies it.
struct IniFile::Impl {
    std::unique_ptr<CSimpleIniA> own = newIni();
    std::shared_ptr<const CSimpleIniA> shared;

    const CSimpleIniA& ini() const { return shared ? *shared : *own; }
    // Copy on write: the shared contents are saved to text and parsed again into a private object.
    // This copy's edits then never reach the other copies, which keep the old shared object alive,
    // and the text keeps the load order.
    CSimpleIniA& writable() {
        if (shared) {
            std::string text;
            shared->Save(text);
            own = newIni();
            own->LoadData(text);
            shared.reset();
        }
        return *own;
    }
    // Drops any sharing, so a reload never touches what other copies read.
    void fresh() {
        shared.reset();
        own = newIni();
    }
};

namespace {

std::string str(std::string_view s) { return std::string(s); }

// Accepts blanks and tabs around the number and a leading '+', which from_chars alone refuses. "
// +7 " gives 7, while "12abc", "", "+" and a value beyond int all give nullopt.
std::optional<int> parseDecimal(const char* text) {
    std::string_view s(text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

// A failed open answers false and its reason is dropped. After a read error, bytes may still hold
// a partial read, so callers use it only on true.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    std::string reason;
    std::FILE* f = openRegularFile(path, "rb", reason);
    if (!f) return false;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// The directory is made first and its error ignored; writeFileSafely reports any failure that
// follows.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    // A fresh program directory may not have its dat folder yet.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return writeFileSafely(path, bytes, error);
}

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}

IniFile::IniFile(std::filesystem::path path, bool writeThrough)
    : impl_(std::make_unique<Impl>()), path_(std::move(path)), writeThrough_(writeThrough) {
    reload();
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

IniFile IniFile::share() const {
    // The first share moves this file's own parse into the shared pointer. From then on this file
    // also reads through shared, and its next write makes a copy.
    if (!impl_->shared) impl_->shared = std::shared_ptr<const CSimpleIniA>(std::move(impl_->own));
    IniFile copy;
    // Drops the empty parse the default constructor made, so the copy reads only the shared one.
    copy.impl_->own.reset();
    copy.impl_->shared = impl_->shared;
    copy.path_ = path_;
    copy.writeThrough_ = writeThrough_;
    return copy;
}

bool IniFile::reload() {
    // Empties first, so a missing or unreadable file leaves no stale contents behind.
    impl_->fresh();
    std::string bytes;
    if (path_.empty() || !readWholeFile(path_, bytes)) return false;
    loadGbk(bytes);
    return true;
}

void IniFile::loadGbk(std::string_view gbk) {
    impl_->fresh();
    impl_->own->LoadData(Gbk::toUtf8(gbk));
}

std::string IniFile::toGbk() const {
    std::string utf8;
    impl_->ini().Save(utf8);
    std::string crlf;
    // Reserves room for one extra '\r' per eight bytes, which is enough for most lines.
    crlf.reserve(utf8.size() + utf8.size() / 8);
    for (char c : utf8) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return Gbk::fromUtf8(crlf);
}

bool IniFile::save() {
    if (path_.empty()) return true;
    return writeWholeFile(path_, toGbk(), error_);
}

// Without write-through a write counts as done at once, and the caller saves later with save().
bool IniFile::written() { return !writeThrough_ || save(); }

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    // nullptr as the default tells a missing key apart from a key whose value is "".
    const char* v = impl_->ini().GetValue(str(section).c_str(), str(key).c_str(), nullptr);
    return v ? std::string(v) : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const char* v = impl_->ini().GetValue(str(section).c_str(), str(key).c_str(), nullptr);
    if (!v) return fallback;
    return parseDecimal(v).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback goes in as 1 or 0, so "2" reads true and "abc" reads as the fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return impl_->ini().KeyExists(str(section).c_str(), str(key).c_str());
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // One line per value: a line break would start a new key.
    std::string v(value);
    // "a\nb" is stored as "a b".
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    impl_->writable().SetValue(str(section).c_str(), str(key).c_str(), v.c_str());
    return written();
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::deleteKey(std::string_view section, std::string_view key) {
    // Passing false keeps the section even when its last key goes.
    impl_->writable().Delete(str(section).c_str(), str(key).c_str(), false);
    return written();
}

std::vector<std::string> IniFile::sections() const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini().GetAllSections(names);
    // SimpleIni hands the names back unordered. Sorting by load order gives file order, with names
    // added after loading coming last.
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> out;
    for (const auto& e : names) out.emplace_back(e.pItem);
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini().GetAllKeys(str(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> out;
    for (const auto& e : names) out.emplace_back(e.pItem);
    return out;
}

} // namespace varrow
