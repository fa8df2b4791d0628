// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text support shared by the corpus parser, the configuration reader and the views:
// the diagnostic stream and the assertion report, conversions between UTF-8, UCS-4 and
// QString, and small free functions on strings.
//
// Text lives in three forms: UTF-8 bytes in std::string (names, keys, corpus lines),
// Ucs4String (one code point per unit, for the text of tokens and notes), and QString
// only where text meets a widget.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QString;

using Ucs4String = std::u32string;

// ---------------------------------------------------------------------------------------
// Diagnostics

// Writes everything given to it to standard error, unbuffered, with nothing appended.
class ErrStream final {
public:
    const ErrStream& operator<<(const char* text) const;
    const ErrStream& operator<<(std::string_view text) const;
    const ErrStream& operator<<(int value) const;
};

extern const ErrStream errStream;

// Writes "ASSERTION <expr> VIOLATED IN <file>:<line>" and a line end to standard error.
void reportViolation(const char* expr, const char* file, int line);

// Ends the process the way a failed C assertion does, in every build configuration, naming
// file and line to the C runtime. Writes nothing of its own. Never returns.
[[noreturn]] void stopAsFailedAssertion(const char* file, int line);

// Reports a violated internal condition and stops: reportViolation, then stopAsFailedAssertion.
[[noreturn]] void assertViolated(const char* expr, const char* file, int line);

// A check stated in the source: the condition's text and the place that states it. Code that
// reports a broken condition by its result (loading a corpus) names the site instead of
// stopping there, so the report line is the one the check would print.
struct CheckSite {
    const char* condition;
    const char* file;
    int line;
};

// The site of cond where the macro stands; cond is only quoted, never evaluated.
#define SK_SITE(cond) (CheckSite{#cond, __FILE__, __LINE__})

[[noreturn]] inline void assertViolated(const CheckSite& site) {
    assertViolated(site.condition, site.file, site.line);
}

// Checks a condition and reports it with its own source text. The build maps source paths
// to project-relative ones, so the report names e.g. "corpus/Fragment.h".
#define SK_CHECK(cond)                                                                                       \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            assertViolated(#cond, __FILE__, __LINE__);                                                       \
    } while (false)

// ---------------------------------------------------------------------------------------
// Encoding conversion

// One iconv conversion direction, opened on first use. A failed conversion is reported (on
// standard error, or appended to the report text given), closes the descriptor and yields -1;
// the next call opens a fresh one. A converter is used by one thread at a time.
class CharsetConverter final {
public:
    // reports, when not null, receives the reports instead of standard error and must outlive
    // the converter.
    CharsetConverter(const char* tocode, const char* fromcode, std::string* reports = nullptr);
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter&) = delete;
    CharsetConverter& operator=(const CharsetConverter&) = delete;

    // Converts inbytes bytes at in into out (outbytes long). Returns the bytes written,
    // 0 for empty input, -1 on failure.
    long convert(const char* in, std::size_t inbytes, char* out, std::size_t outbytes);
    std::string targetEncoding() const;
    bool isOpen() const;

private:
    struct Body;
    Body* body;
};

// Largest number of bytes one code point takes in the named encoding.
int maxBytesPerChar(const std::string& encoding);

// The free conversions below use converters and an output buffer of the calling thread: each
// thread opens its own descriptors once and keeps them, so the conversions may run on a worker
// thread beside the GUI thread. Their reports go to standard error.

// Converts count UCS-4 units through converter into the calling thread's output buffer and
// returns a copy of the bytes produced (empty on failure).
std::vector<char> ucs4ToBytes(CharsetConverter& converter, const char32_t* units, std::size_t count);

// Size of the calling thread's output buffer that ucs4ToBytes fills (0 before first use).
std::size_t sharedOutputBufferSize();

Ucs4String utf8ToUcs4(std::string_view s);
// The same conversion into out, which has room for s.size() units (a UTF-8 text never has
// more code points than bytes). Returns the number of units written (0 on failure).
std::size_t utf8ToUcs4(std::string_view s, char32_t* out);
// The same through a decoding converter ("UCS-4LE" from "UTF-8") of the caller's, which
// reports where it was told to.
std::size_t utf8ToUcs4(std::string_view s, char32_t* out, CharsetConverter& decoding);
Ucs4String utf8ToUcs4(std::string_view s, CharsetConverter& decoding);
// Decodes well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF)
// into out (room for s.size() units) and returns the number of units, without any report;
// returns -1, leaving out unspecified, on anything else.
long decodeWellFormedUtf8(std::string_view s, char32_t* out);
std::string ucs4ToUtf8(std::u32string_view u);
QString utf8ToQString(const std::string& s);
QString ucs4ToQString(std::u32string_view u);
std::string qstringToUtf8(const QString& q);

// ---------------------------------------------------------------------------------------
// String functions. All take their arguments by constant reference and return new strings.

// True when s is not empty and begins with prefix (an empty string has no prefix at all).
bool prefixIs(std::string_view s, std::string_view prefix);
// True when s ends with suffix; an empty suffix matches every string.
bool suffixIs(std::string_view s, std::string_view suffix);

// Remove leading and/or trailing characters that occur in the set p.
std::string trim(const std::string& s, const char* p);
std::string trimLeft(const std::string& s, const char* p);
std::string trimRight(const std::string& s, const char* p);
Ucs4String trim(std::u32string_view s, const char* p);
// The view of s without the run of c at its start, or at its end.
std::string_view withoutLeading(std::string_view s, char c);
std::string_view withoutTrailing(std::string_view s, char c);

std::string replaceChar(const std::string& s, char from, char to);
// Replaces every non-overlapping occurrence of oldstr, left to right; never rescans
// inserted text.
std::string replaceAll(const std::string& s, const std::string& oldstr, const std::string& replacement);

// Returns the text after the first delim and puts the text before it into head; without
// delim, head is all of s and the result is empty.
std::string splitAt(const std::string& s, std::string& head, char delim);
// The text after the first delim, or empty.
std::string afterFirst(const std::string& s, char delim);

// The decimal number at the start of s, read as strtol does, clamped to int.
int utf8ToInt(const std::string& s);
std::string intToUtf8(int n);

// A quick hash of a short text (a word, a key), for the lookup tables of the loader; its low
// bits are as mixed as its high ones.
std::uint32_t shortTextHash(std::string_view text);

Ucs4String asciiToUcs4(const char* ascii);
bool equalsAscii(std::u32string_view s, const char* ascii);
