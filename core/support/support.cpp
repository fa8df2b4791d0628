// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support.h"

#include <QString>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <memory>

// The C runtime's failed-assertion report and abort. <cassert> declares it only when NDEBUG
// is not defined, but assertViolated stops through it in every build configuration.
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line,
                              const char* function) noexcept __attribute__((__noreturn__));

// ---------------------------------------------------------------------------------------
// Diagnostics

const ErrStream errStream;

namespace {

// An empty string_view may carry a null data pointer, so nothing reaches fwrite for a size of
// zero.
void writeStderr(const char* data, std::size_t size) {
    if (size > 0)
        std::fwrite(data, 1, size, stderr);
}

} // namespace

// text must not be null, because strlen reads it up to its terminating NUL.
const ErrStream& ErrStream::operator<<(const char* text) const {
    writeStderr(text, std::strlen(text));
    return *this;
}

const ErrStream& ErrStream::operator<<(std::string_view text) const {
    writeStderr(text.data(), text.size());
    return *this;
}

// The temporary std::string lives until the end of the return statement, so the view that the
// string_view overload takes of it stays valid while it is written.
const ErrStream& ErrStream::operator<<(int value) const {
    return *this << intToUtf8(value);
}

// Flushes stderr so that the whole line is out before assertViolated goes on to end the process.
void reportViolation(const char* expr, const char* file, int line) {
    errStream << "ASSERTION " << expr << " VIOLATED IN " << file << ":" << line << "\n";
    std::fflush(stderr);
}

void stopAsFailedAssertion(const char* file, int line) {
    // The C runtime's own failed-assertion path, which NDEBUG does not switch off.
    __assert_fail("false", file, static_cast<unsigned>(line), "assertViolated");
}

// The order matters: stopAsFailedAssertion does not return, so the report has to be written first.
void assertViolated(const char* expr, const char* file, int line) {
    reportViolation(expr, file, line);
    stopAsFailedAssertion(file, line);
}

// ---------------------------------------------------------------------------------------
// Encoding conversion

namespace {

// iconv_open signals failure with (iconv_t)-1, not with a null handle, so the same value marks a
// descriptor that is not open.
const iconv_t NotOpen = reinterpret_cast<iconv_t>(-1);
// In bytes. With the sizing in sharedOutputBufferFor this holds 2048 units of UTF-8 output: 4
// bytes * 2048 units * 4 = 32768.
const std::size_t InitialOutputBufferSize = 32768;

// What the free conversions of one thread keep between calls: the two converters, opened on
// first use, and the output buffer of ucs4ToBytes, which only grows.
struct ThreadConversions {
    // The byte order is spelled out because char32_t units are handed to iconv as raw bytes: the
    // named order has to be that of the machine, and no byte order mark is wanted in the result.
    CharsetConverter decoding{"UCS-4LE", "UTF-8"};
    CharsetConverter encoding{"UTF-8", "UCS-4LE"};
    std::vector<char> output;
};

// Each thread builds its own set on its first call and destroys it when it ends, which closes both
// descriptors. Nothing is shared between threads, so no lock is needed.
ThreadConversions& threadConversions() {
    thread_local ThreadConversions conversions;
    return conversions;
}

// The reference belongs to the calling thread, and a later resize may move the storage, so take
// data() only after the buffer has its final size.
std::vector<char>& sharedOutputBuffer() {
    return threadConversions().output;
}

CharsetConverter& decodingConverter() {
    return threadConversions().decoding;
}

CharsetConverter& encodingConverter() {
    return threadConversions().encoding;
}

// Writes the pieces of a report to standard error, or appends them to a report text.
class Reporter final {
public:
    // A null text selects errStream. The pointer is kept and not owned, so the string must live as
    // long as the reporter.
    explicit Reporter(std::string* text) : text(text) {}
    const Reporter& operator<<(std::string_view piece) const {
        if (text)
            text->append(piece);
        else
            errStream << piece;
        return *this;
    }
    const Reporter& operator<<(int value) const { return *this << std::string_view(intToUtf8(value)); }
    const Reporter& operator<<(const char* piece) const { return *this << std::string_view(piece); }

private:
    std::string* text;
};

} // namespace

// The state behind a converter. handle is either NotOpen or a descriptor that close() must
// release, because Body has no destructor to do it.
struct CharsetConverter::Body {
    iconv_t handle = NotOpen;
    std::string tocode;
    std::string fromcode;
    Reporter report{nullptr};

    // Returns at once when the descriptor is already open, so convert can call it before each
    // conversion. On failure handle stays NotOpen and the next call tries again.
    bool open() {
        if (handle != NotOpen)
            return true;
        handle = iconv_open(tocode.c_str(), fromcode.c_str());
        if (handle != NotOpen)
            return true;
        // errno is saved before the report is written, since writing to stderr may change it.
        const int error = errno;
        report << "Error returned from iconv_open"
               << "\n";
        if (error == EINVAL)
            report << "EINVAL The conversion from " << fromcode << " to " << tocode
                   << " is not supported by the implementation.";
        else
            report << "\tSome other error: " << error;
        report << "\n";
        return false;
    }

    // May be called on a closed converter, where it does nothing. The handle is given up even when
    // iconv_close fails, so that it is not closed a second time.
    void close() {
        if (handle != NotOpen && iconv_close(handle) != 0) {
            const int error = errno;
            report << "Error returned from iconv_close(" << error << ")"
                   << "\n";
        }
        handle = NotOpen;
    }

    void reportSequenceError(const char* what) const {
        report << what << " has been encountered in the input.\n"
               << "When converting from " << fromcode << " to " << tocode << ".\n"
               << "Input:";
    }
};

// Opens nothing; the first non-empty convert does. Both encoding names are copied into the body,
// so the arguments need not outlive the call.
CharsetConverter::CharsetConverter(const char* tocode, const char* fromcode, std::string* reports)
    : body(new Body) {
    body->tocode = tocode;
    body->fromcode = fromcode;
    body->report = Reporter(reports);
}

CharsetConverter::~CharsetConverter() {
    body->close();
    delete body;
}

// The return value of iconv counts irreversible conversions, not bytes, so the length comes from
// the room used up. The UTF-8 text "aé" has 3 bytes; with 12 bytes of room for UCS-4 it leaves
// outleft at 4, and the result is 12 - 4 = 8.
long CharsetConverter::convert(const char* in, std::size_t inbytes, char* out, std::size_t outbytes) {
    if (inbytes == 0)
        return 0;
    if (!body->open())
        return -1;

    char* inbuf = const_cast<char*>(in);
    std::size_t inleft = inbytes;
    char* outbuf = out;
    std::size_t outleft = outbytes;
    const std::size_t result = iconv(body->handle, &inbuf, &inleft, &outbuf, &outleft);
    // Saved before the flushing call below, which may overwrite errno.
    const int error = errno;
    // Flushes any shift state and resets the descriptor, whatever the first call returned.
    iconv(body->handle, nullptr, nullptr, &outbuf, &outleft);

    // The flush has already lowered outleft, so bytes it wrote to end a shift state are part of
    // the count.
    if (result != static_cast<std::size_t>(-1))
        return static_cast<long>(outbytes - outleft);

    const Reporter& report = body->report;
    report << "Error returned from iconv"
           << "\n";
    switch (error) {
    case E2BIG:
        report << "E2BIG  There is not sufficient room at *outbuf.";
        break;
    case EINVAL:
        body->reportSequenceError("EINVAL An incomplete multibyte sequence");
        break;
    case EILSEQ:
        body->reportSequenceError("EILSEQ An invalid multibyte sequence");
        break;
    default:
        report << "\tSome other error: " << error;
        break;
    }
    report << "\n";
    // Closing here is what makes the next call start from a fresh descriptor after an error.
    body->close();
    return -1;
}

std::string CharsetConverter::targetEncoding() const {
    return body->tocode;
}

// False before the first non-empty conversion and again after a failed one.
bool CharsetConverter::isOpen() const {
    return body->handle != NotOpen;
}

// Names are compared exactly, case included, and a name not listed counts as one byte. ISO-2022-JP
// gets 8 because it is stateful: a code point may bring escape sequences beside its own bytes.
int maxBytesPerChar(const std::string& encoding) {
    if (encoding == "UTF-8" || encoding == "GB" || encoding == "EUC-TW")
        return 4;
    if (encoding == "EUC-JP")
        return 3;
    if (encoding == "ISO-2022-JP")
        return 8;
    if (encoding == "BIG5" || encoding == "EUC-KR" || encoding == "EUC-CN" || encoding == "SJIS" ||
        encoding == "GBK")
        return 2;
    return 1;
}

namespace {

// Creates the shared output buffer on first use and grows it to what count units need.
std::vector<char>& sharedOutputBufferFor(const std::string& targetEncoding, std::size_t count) {
    // The buffer is the calling thread's, so what it holds lasts only until the next conversion on
    // that thread.
    std::vector<char>& buffer = sharedOutputBuffer();
    if (buffer.empty())
        buffer.resize(InitialOutputBufferSize);
    // The factor sizeof(char32_t) comes on top of the bytes per code point. For UTF-8, 3000 units
    // ask for 4 * 3000 * 4 = 48000 bytes and make the buffer grow; 2048 units ask for exactly
    // 32768 and do not.
    const std::size_t needed =
        static_cast<std::size_t>(maxBytesPerChar(targetEncoding)) * count * sizeof(char32_t);
    if (buffer.size() < needed)
        buffer.resize(needed);
    return buffer;
}

} // namespace

// Returns a copy because the next conversion on this thread overwrites the shared buffer. The
// buffer is sized before data() is taken, so the pointer given to convert is current.
std::vector<char> ucs4ToBytes(CharsetConverter& converter, const char32_t* units, std::size_t count) {
    if (count == 0)
        return {};
    std::vector<char>& buffer = sharedOutputBufferFor(converter.targetEncoding(), count);
    const std::size_t inbytes = count * sizeof(char32_t);
    const long written =
        converter.convert(reinterpret_cast<const char*>(units), inbytes, buffer.data(), buffer.size());
    if (written <= 0)
        return {};
    return std::vector<char>(buffer.data(), buffer.data() + written);
}

std::size_t sharedOutputBufferSize() {
    return sharedOutputBuffer().size();
}

// The conversions below use it to skip iconv for the text that iconv would convert without
// complaint, and hand everything else to iconv, which reports it.
long decodeWellFormedUtf8(std::string_view s, char32_t* out) {
    char32_t* const start = out;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    // A continuation byte has the bit pattern 10xxxxxx.
    const auto continues = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *out++ = lead;
            ++p;
        } else if ((lead & 0xE0) == 0xC0) {
            // The length is tested first, so p[1] is read only when it lies inside the text. The
            // longer forms below do the same.
            if (end - p < 2 || !continues(p[1]))
                return -1;
            // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            const char32_t c = (char32_t(lead & 0x1F) << 6) | (p[1] & 0x3F);
            // Refuses overlong forms: C1 81 would decode to 0x41, which must be written as the
            // single byte 41.
            if (c < 0x80)
                return -1;
            *out++ = c;
            p += 2;
        } else if ((lead & 0xF0) == 0xE0) {
            if (end - p < 3 || !continues(p[1]) || !continues(p[2]))
                return -1;
            const char32_t c = (char32_t(lead & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            // Three bytes must carry at least 0x800 and no surrogate. ED A0 80 decodes to 0xD800
            // and is refused.
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return -1;
            *out++ = c;
            p += 3;
        } else if ((lead & 0xF8) == 0xF0) {
            if (end - p < 4 || !continues(p[1]) || !continues(p[2]) || !continues(p[3]))
                return -1;
            const char32_t c = (char32_t(lead & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                               (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            // Refuses overlong forms and values past the Unicode range: F4 90 80 80 decodes to
            // 0x110000.
            if (c < 0x10000 || c > 0x10FFFF)
                return -1;
            *out++ = c;
            p += 4;
        } else {
            // The lead is a continuation byte or F8 to FF, with which no well-formed sequence
            // begins.
            return -1;
        }
    }
    // Empty text yields 0, which callers can tell from the -1 of a refusal.
    return out - start;
}

namespace {

// Encodes code points that are valid Unicode scalar values as UTF-8; false on anything else.
bool encodeScalarValues(std::u32string_view u, std::string& result) {
    // On a false return result holds the part encoded so far, so the caller must not use it.
    result.clear();
    // Only a first guess at the size; the string grows if the text needs more than two bytes per
    // unit.
    result.reserve(u.size() * 2);
    for (const char32_t c : u) {
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Example: U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // One surrogate refuses the whole text; ucs4ToUtf8 then hands all of it to iconv.
            if (c >= 0xD800 && c <= 0xDFFF)
                return false;
            result.push_back(static_cast<char>(0xE0 | (c >> 12)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c <= 0x10FFFF) {
            result.push_back(static_cast<char>(0xF0 | (c >> 18)));
            result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// Tries the silent decoder first. When that refuses, the converter starts again at the beginning
// of out and overwrites whatever the decoder left. Empty text and a failed conversion both return
// 0.
std::size_t utf8ToUcs4(std::string_view s, char32_t* out, CharsetConverter& decoding) {
    const long decoded = decodeWellFormedUtf8(s, out);
    if (decoded >= 0)
        return static_cast<std::size_t>(decoded);
    const long written =
        decoding.convert(s.data(), s.size(), reinterpret_cast<char*>(out), s.size() * sizeof(char32_t));
    // convert counts bytes, so 8 bytes written are 2 units.
    return written > 0 ? static_cast<std::size_t>(written) / sizeof(char32_t) : 0;
}

std::size_t utf8ToUcs4(std::string_view s, char32_t* out) {
    return utf8ToUcs4(s, out, decodingConverter());
}

Ucs4String utf8ToUcs4(std::string_view s) {
    return utf8ToUcs4(s, decodingConverter());
}

Ucs4String utf8ToUcs4(std::string_view s, CharsetConverter& decoding) {
    // One unit per byte that does not continue a sequence: the exact size of well-formed text,
    // and never less than what the decoder writes before it gives up on anything else.
    Ucs4String result(
        static_cast<std::size_t>(std::count_if(
            s.begin(), s.end(), [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; })),
        U'\0');
    // On success each sequence has filled one unit, so the result already has its exact length and
    // needs no resize.
    const long decoded = decodeWellFormedUtf8(s, result.data());
    if (decoded >= 0)
        return result;
    // The overload called next requires room for one unit per byte, which the tighter first size
    // does not promise for malformed text. The resize then trims the result to the units written,
    // or to nothing on failure.
    result.assign(s.size(), U'\0');
    result.resize(utf8ToUcs4(s, result.data(), decoding));
    return result;
}

// Text made of valid scalar values is encoded directly and without a report. Anything else goes
// through the thread's iconv converter, which reports a failure, and the result is then empty.
std::string ucs4ToUtf8(std::u32string_view u) {
    if (u.empty())
        return {};
    std::string encoded;
    if (encodeScalarValues(u, encoded)) {
        // The shared buffer grows exactly as if iconv had written into it.
        sharedOutputBufferFor("UTF-8", u.size());
        return encoded;
    }
    const std::vector<char> bytes = ucs4ToBytes(encodingConverter(), u.data(), u.size());
    return std::string(bytes.begin(), bytes.end());
}

// fromUtf8 gets a C string here, so it reads up to the first NUL.
QString utf8ToQString(const std::string& s) {
    return QString::fromUtf8(s.c_str());
}

// The length is passed along, so the units need no terminator.
QString ucs4ToQString(std::u32string_view u) {
    if (u.empty())
        return QString();
    return QString::fromUcs4(u.data(), static_cast<qsizetype>(u.size()));
}

std::string qstringToUtf8(const QString& q) {
    if (q.isEmpty())
        return {};
    // The temporary byte array lives until the std::string has copied its contents.
    return std::string(q.toUtf8().constData());
}

// ---------------------------------------------------------------------------------------
// String functions

bool prefixIs(std::string_view s, std::string_view prefix) {
    if (prefix.size() > s.size() || s.empty())
        return false;
    return s.substr(0, prefix.size()) == prefix;
}

bool suffixIs(std::string_view s, std::string_view suffix) {
    // Guards the unsigned subtraction below, which would wrap around for a suffix longer than s.
    if (suffix.size() > s.size())
        return false;
    return s.substr(s.size() - suffix.size()) == suffix;
}

namespace {

// Serves both std::string and Ucs4String. Trimming "  ab " of spaces on both sides finds first = 2
// and last = 3 and returns substr(2, 2), "ab". An empty set leaves s as it is.
template <typename String> String trimSet(const String& s, const String& set, bool left, bool right) {
    if (s.empty() || set.empty())
        return s;
    const auto first = left ? s.find_first_not_of(set) : 0;
    const auto last = right ? s.find_last_not_of(set) : s.size() - 1;
    // npos means that s consists entirely of characters of the set, so nothing remains.
    if (first == String::npos || last == String::npos)
        return String();
    return s.substr(first, last - first + 1);
}

} // namespace

std::string trim(const std::string& s, const char* p) {
    SK_CHECK(p);
    return trimSet(s, std::string(p), true, true);
}

std::string trimLeft(const std::string& s, const char* p) {
    SK_CHECK(p);
    return trimSet(s, std::string(p), true, false);
}

std::string trimRight(const std::string& s, const char* p) {
    SK_CHECK(p);
    return trimSet(s, std::string(p), false, true);
}

// p must be ASCII: asciiToUcs4 stops the process on any other byte.
Ucs4String trim(std::u32string_view s, const char* p) {
    SK_CHECK(p);
    return trimSet(Ucs4String(s), asciiToUcs4(p), true, true);
}

// The result points into the storage of s, so that storage must outlive it. A text made only of c
// gives an empty view.
std::string_view withoutLeading(std::string_view s, char c) {
    const std::size_t first = s.find_first_not_of(c);
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view withoutTrailing(std::string_view s, char c) {
    const std::size_t last = s.find_last_not_of(c);
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

std::string replaceChar(const std::string& s, char from, char to) {
    std::string result = s;
    for (char& c : result)
        if (c == from)
            c = to;
    return result;
}

// oldstr must not be empty, since an empty text is found at each position. Stepping over the
// inserted text lets replacement contain oldstr without looping: "aaa" with "aa" replaced by "b"
// becomes "ba".
std::string replaceAll(const std::string& s, const std::string& oldstr, const std::string& replacement) {
    SK_CHECK(!oldstr.empty());
    std::string result = s;
    std::size_t position = 0;
    while ((position = result.find(oldstr, position)) != std::string::npos) {
        result.replace(position, oldstr.size(), replacement);
        position += replacement.size();
    }
    return result;
}

// head must not be the same object as s, because it is assigned before the rest is taken from s.
// Splitting "a b c" at a space puts "a" into head and returns "b c".
std::string splitAt(const std::string& s, std::string& head, char delim) {
    const std::size_t position = s.find(delim);
    if (position == std::string::npos) {
        head = s;
        return {};
    }
    head = s.substr(0, position);
    return s.substr(position + 1);
}

// A missing delim and a delim at the very end both give an empty result.
std::string afterFirst(const std::string& s, char delim) {
    const std::size_t position = s.find(delim);
    return position == std::string::npos ? std::string() : s.substr(position + 1);
}

// Text without leading digits gives 0 and trailing text is ignored: " 12ab" is 12. strtol itself
// stops at the limits of long, which the clamping then brings into the range of int.
int utf8ToInt(const std::string& s) {
    const long value = std::strtol(s.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string intToUtf8(int n) {
    return std::to_string(n);
}

Ucs4String asciiToUcs4(const char* ascii) {
    const std::size_t length = std::strlen(ascii);
    Ucs4String result(length, U'\0');
    for (std::size_t n = 0; n < length; ++n) {
        // A byte of 0x80 or more would be part of a longer UTF-8 sequence and not a code point, so
        // it stops the process.
        SK_CHECK(static_cast<unsigned char>(ascii[n]) < 0x80);
        result[n] = static_cast<unsigned char>(ascii[n]);
    }
    return result;
}

bool equalsAscii(std::u32string_view s, const char* ascii) {
    const char* r = ascii;
    for (const char32_t unit : s) {
        SK_CHECK(static_cast<unsigned char>(*r) < 0x80);
        // The terminator is tested before r advances, so r cannot run past the end of ascii when s
        // is the longer text.
        if (*r == '\0' || unit != static_cast<unsigned char>(*r))
            return false;
        ++r;
    }
    SK_CHECK(static_cast<unsigned char>(*r) < 0x80);
    // s is used up here; the texts are equal only if ascii ends as well, so "ab" does not equal
    // "abc".
    return *r == '\0';
}

// Pieces are loaded in the machine's byte order, so values may differ between machines. Empty text
// hashes to 0.
std::uint32_t shortTextHash(std::string_view text) {
    // Eight bytes at a time, each piece mixed in by a multiplication; the last piece overlaps
    // the one before it, and a text under eight bytes is read in two overlapping halves or
    // byte by byte, so that no read depends on the length but for the branch.
    const auto mix = [](std::uint64_t h, std::uint64_t piece) {
        // The multiplication carries low bits upwards, and the shift in the next line brings high
        // bits back down.
        h = (h ^ piece) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 32);
    };
    const auto load64 = [](const char* at) {
        std::uint64_t piece;
        std::memcpy(&piece, at, 8);
        return piece;
    };
    const auto load32 = [](const char* at) {
        std::uint32_t piece;
        std::memcpy(&piece, at, 4);
        return std::uint64_t(piece);
    };
    const char* p = text.data();
    const std::size_t n = text.size();
    // Seeding with the length sets apart texts whose pieces are the same, such as "a" and "aa",
    // which both load three equal bytes below.
    std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
    if (n >= 8) {
        // The loop stops short of the last piece. For n = 12 it loads bytes 0 to 7 and the line
        // after it loads 4 to 11; for n = 8 it does not run at all.
        for (std::size_t at = 0; at + 8 < n; at += 8)
            h = mix(h, load64(p + at));
        h = mix(h, load64(p + n - 8));
    } else if (n >= 4) {
        // For n = 5 the two halves are bytes 0 to 3 and 1 to 4.
        h = mix(h, (load32(p) << 32) | load32(p + n - 4));
    } else if (n > 0) {
        const auto byte = [p](std::size_t at) { return std::uint64_t(static_cast<unsigned char>(p[at])); };
        // First, middle and last byte cover each length from 1 to 3: n = 2 takes bytes 0, 1 and 1.
        h = mix(h, (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1));
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::uint32_t>(h ^ (h >> 29));
}
