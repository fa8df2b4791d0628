// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Folding.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>

namespace {

const char32_t RoughBreathing = 0x0314;
const char32_t Diaeresis = 0x0308;
const char32_t FinalSigma = 0x03C2;
const char32_t Sigma = 0x03C3;

// A form of one code point, copied to a form text as one block of 16 bytes of which the
// first size count.
struct Piece {
    char bytes[15] = {};
    std::uint8_t size = 0;
};
static_assert(sizeof(Piece) == 16);

// What the forms need of one code point, worked out once through Qt's normalisation and
// case mapping and then looked up.
struct CodePointForms {
    // The folded and the lower-cased form as pieces, which appendLineForms copies; inPieces
    // when both fit in one (they always do in practice) and the code point leaves a text in
    // NFC as it is (the pieces are then the forms of the text's own code point).
    Piece foldedPiece;
    Piece loweredPiece;
    bool inPieces = false;
    // The lower-case base letter when the code point is a Greek letter, else 0.
    char32_t greekBase = 0;
    // The Latin spelling of greekBase (the table's, or that of the letter it is a form of), or
    // null for a letter outside the table; and its class.
    const char* latin = nullptr;
    std::uint8_t letterClass = 0;
    // The code point is itself a combining mark.
    bool isMark = false;
    // Its decomposition carries a combining mark, a rough breathing, a diaeresis.
    bool carriesMark = false;
    bool rough = false;
    bool diaeresis = false;
    // A text of such code points is in NFC: none combines with its neighbours or changes.
    bool nfcStable = false;
    std::string folded;
    std::string lowered;
};

bool isNonSpacingMark(char32_t c) {
    return QChar::category(c) == QChar::Mark_NonSpacing;
}

std::string utf8Of(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Reads the code point at position i of utf8 into c and its length into length; false for a
// byte that does not begin a well-formed sequence (then length is 1).
bool decode(std::string_view utf8, std::size_t i, char32_t& c, std::size_t& length) {
    const auto byte = [&utf8](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
    const unsigned char lead = byte(i);
    length = 1;
    if (lead < 0x80) {
        c = lead;
        return true;
    }
    std::size_t count;
    char32_t least;
    if (lead >= 0xC2 && lead < 0xE0) {
        count = 2, least = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        count = 3, least = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        count = 4, least = 0x10000, c = lead & 0x07;
    } else {
        return false;
    }
    if (i + count > utf8.size())
        return false;
    for (std::size_t k = 1; k < count; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return false;
    length = count;
    return true;
}

// Calls visit(code point, its position) for each code point of UTF-8 text, counting
// positions in UTF-16 units as QString does. A malformed byte reads as U+FFFD.
template <typename Visit> void forEachCodePoint(std::string_view utf8, Visit visit) {
    int position = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        std::size_t length;
        if (!decode(utf8, i, c, length))
            c = 0xFFFD;
        visit(c, position);
        position += c >= 0x10000 ? 2 : 1;
        i += length;
    }
}

// The same over a QString.
template <typename Visit> void forEachCodePoint(const QString& text, Visit visit) {
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        char32_t c = units[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < size && units[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(units[i], units[i + 1]);
            width = 2;
        }
        visit(c, static_cast<int>(i));
        i += width;
    }
}

QString withoutMarks(const QString& text) {
    QString kept;
    forEachCodePoint(text, [&kept](char32_t c, int) {
        if (!isNonSpacingMark(c))
            kept.append(QString::fromUcs4(&c, 1));
    });
    return kept;
}

// What the transliteration asks of a letter's neighbours.
enum LetterClass : std::uint8_t {
    Vowel = 1,          // α ε η ι ο υ ω
    Velar = 2,          // γ κ ξ χ, which make a γ before them n
    OpensDiphthong = 4, // α ε η ο, which make a υ after them u
};

std::uint8_t classOf(char32_t letter) {
    const auto in = [letter](std::u32string_view letters) {
        return letters.find(letter) != std::u32string_view::npos;
    };
    return static_cast<std::uint8_t>((in(U"αεηιουω") ? Vowel : 0) | (in(U"γκξχ") ? Velar : 0) |
                                      (in(U"αεηο") ? OpensDiphthong : 0));
}

// The Greek letters in the order of the alphabet (final sigma after sigma), and their Latin
// spelling.
const std::u32string_view GreekLetters = U"αβγδεζηθικλμνξοπρσςτυφχψω";
const char* const LatinLetters[] = {"a", "b", "g", "d", "e", "z", "e", "th", "i",  "k",  "l",  "m", "n",
                                    "x", "o", "p", "r", "s", "s", "t", "y",  "ph", "ch", "ps", "o"};
static_assert(sizeof(LatinLetters) / sizeof(LatinLetters[0]) == 25);

const char* latinOf(char32_t c) {
    const std::size_t at = GreekLetters.find(c);
    return at == std::u32string_view::npos ? nullptr : LatinLetters[at];
}

// A variant form of a letter of the table (ϐ ϑ ϕ ϖ ϰ ϱ ϵ ϲ ϴ ϒ) spelled as the letter it is a
// form of; null for any other letter.
const char* latinOfVariant(char32_t c) {
    const std::u32string letters =
        QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toLower().toStdU32String();
    return letters.empty() ? nullptr : latinOf(letters.front());
}

CodePointForms formsOf(char32_t c) {
    CodePointForms forms;
    const QString single = QString::fromUcs4(&c, 1);
    forms.isMark = isNonSpacingMark(c);
    QString base;
    forEachCodePoint(single.normalized(QString::NormalizationForm_D), [&](char32_t d, int) {
        if (isNonSpacingMark(d)) {
            forms.carriesMark = true;
            forms.rough = forms.rough || d == RoughBreathing;
            forms.diaeresis = forms.diaeresis || d == Diaeresis;
        } else {
            base.append(QString::fromUcs4(&d, 1));
        }
    });
    QString folded = base.toLower();
    folded.replace(QChar(static_cast<char16_t>(FinalSigma)), QChar(static_cast<char16_t>(Sigma)));
    forms.folded = utf8Of(withoutMarks(folded).normalized(QString::NormalizationForm_C));
    forms.lowered = utf8Of(single.toLower());
    const QChar::Category category = QChar::category(c);
    const bool combining = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                           category == QChar::Mark_Enclosing || QChar::combiningClass(c) != 0 ||
                           (c >= 0x1160 && c < 0x1200); // Hangul vowels and finals join a syllable
    forms.nfcStable = !combining && single.normalized(QString::NormalizationForm_C) == single;
    if (QChar::isLetter(c) && QChar::script(c) == QChar::Script_Greek) {
        const std::u32string lowered = base.toLower().toStdU32String();
        if (!lowered.empty())
            forms.greekBase = lowered.front();
    }
    if (forms.greekBase) {
        forms.latin = latinOf(forms.greekBase);
        if (!forms.latin)
            forms.latin = latinOfVariant(forms.greekBase);
        forms.letterClass = classOf(forms.greekBase);
    }
    const auto toPiece = [](const std::string& form, Piece& piece) {
        if (form.size() > sizeof piece.bytes)
            return false;
        std::memcpy(piece.bytes, form.data(), form.size());
        piece.size = static_cast<std::uint8_t>(form.size());
        return true;
    };
    forms.inPieces = toPiece(forms.folded, forms.foldedPiece) && toPiece(forms.lowered, forms.loweredPiece) &&
                     (c < 0x300 || forms.nfcStable); // as isNfc reads it
    return forms;
}

// The forms of the code points met so far, in pages of 256 code points made as they are
// needed. One table per thread, so that threads never wait for each other.
class CodePointTable final {
public:
    const CodePointForms& operator[](char32_t c) {
        if (c < firstPages.size()) {
            if (const CodePointForms* forms = firstPages[c])
                return *forms;
        } else if (const Page* page = pages[c >> 8].get()) {
            if (const CodePointForms* forms = (*page)[c & 0xFF])
                return *forms;
        }
        return add(c);
    }

private:
    using Page = std::array<const CodePointForms*, 256>;
    Q_NEVER_INLINE const CodePointForms& add(char32_t c) {
        entries.push_back(formsOf(c)); // the deque keeps every entry where it is
        if (c < firstPages.size()) {
            firstPages[c] = &entries.back();
        } else {
            auto& page = pages[c >> 8];
            if (!page)
                page = std::make_unique<Page>();
            (*page)[c & 0xFF] = &entries.back();
        }
        return entries.back();
    }

    // Latin, Greek and Greek Extended in one step, the rest in pages.
    std::array<const CodePointForms*, 0x2000> firstPages{};
    std::array<std::unique_ptr<Page>, (0x10FFFF >> 8) + 1> pages;
    std::deque<CodePointForms> entries;
};

CodePointTable& codePointTable() {
    static thread_local CodePointTable table;
    return table;
}

const CodePointForms& formsFor(char32_t c) {
    return codePointTable()[c];
}

void append(std::string& out, SourceMap* map, const std::string& piece, int position) {
    out += piece;
    if (map)
        map->insert(map->end(), piece.size(), position);
}

void appendAscii(std::string& out, SourceMap* map, char c, int position) {
    out += c;
    if (map)
        map->push_back(position);
}

char asciiLower(char32_t c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// One letter of a Greek word with the marks that matter for the transliteration.
struct GreekLetter {
    char32_t base;
    // The letter's own spelling, before the rules that look at its neighbours, and its class.
    const char* latin;
    std::uint8_t letterClass;
    bool rough;
    bool diaeresis;
    int position;
};

// Calls spell(latin, position) for each part of the transliteration of a Greek word; latin
// is one or two letters.
template <typename Spell> void transliterateWord(const GreekLetter* word, std::size_t size, Spell spell) {
    if (size == 0)
        return;
    // A rough breathing on one of the first two letters of a word that begins with a vowel
    // stands for an h before the word.
    const bool aspirated =
        (word[0].letterClass & Vowel) &&
        (word[0].rough || (size > 1 && (word[1].letterClass & Vowel) && word[1].rough));
    if (aspirated)
        spell("h", word[0].position);
    for (std::size_t i = 0; i < size; ++i) {
        const GreekLetter& letter = word[i];
        const char* latin = letter.latin;
        if (letter.base == U'γ' && i + 1 < size && (word[i + 1].letterClass & Velar))
            latin = "n";
        else if (letter.base == U'υ' && !letter.diaeresis && i > 0 && (word[i - 1].letterClass & OpensDiphthong))
            latin = "u";
        else if (letter.base == U'ρ' && letter.rough)
            latin = "rh";
        // A Greek letter outside the table that is no form of one of its letters (yot, digamma,
        // koppa, sampi and the like) is left out: a transliteration holds no Greek letter.
        if (latin)
            spell(latin, letter.position);
    }
}

void appendTransliteratedWord(std::string& out, SourceMap* map, const std::vector<GreekLetter>& word) {
    transliterateWord(word.data(), word.size(), [&out, map](const char* latin, int position) {
        const std::size_t size = std::strlen(latin);
        out.append(latin, size);
        if (map)
            map->insert(map->end(), size, position);
    });
}

} // namespace

bool isNfc(std::string_view utf8) {
    bool stable = true;
    for (std::size_t i = 0; i < utf8.size() && stable;) {
        char32_t c;
        std::size_t length;
        stable = decode(utf8, i, c, length) && (c < 0x300 || formsFor(c).nfcStable);
        i += length;
    }
    return stable;
}

std::string nfcText(std::string_view utf8) {
    if (isNfc(utf8))
        return std::string(utf8);
    const QString nfc = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                            .normalized(QString::NormalizationForm_C);
    return utf8Of(nfc);
}

void appendFoldedForm(std::string_view nfc, std::string& out, SourceMap* map) {
    forEachCodePoint(nfc, [&](char32_t c, int position) {
        if (c < 0x80)
            appendAscii(out, map, asciiLower(c), position);
        else
            append(out, map, formsFor(c).folded, position);
    });
}

void appendStrictForm(std::string_view nfc, std::string& out, SourceMap* map) {
    forEachCodePoint(nfc, [&](char32_t c, int position) {
        if (c < 0x80)
            appendAscii(out, map, asciiLower(c), position);
        else
            append(out, map, formsFor(c).lowered, position);
    });
}

void appendTransliteration(std::string_view nfc, std::string& out, SourceMap* map) {
    std::vector<GreekLetter> word;
    forEachCodePoint(nfc, [&](char32_t c, int position) {
        if (c < 0x80) {
            appendTransliteratedWord(out, map, word);
            word.clear();
            appendAscii(out, map, asciiLower(c), position);
            return;
        }
        const CodePointForms& forms = formsFor(c);
        if (forms.greekBase) {
            word.push_back({forms.greekBase, forms.latin, forms.letterClass, forms.rough, forms.diaeresis, position});
        } else if (forms.isMark) {
            // A mark that did not compose with its letter still belongs to it.
            if (!word.empty()) {
                word.back().rough = word.back().rough || c == RoughBreathing;
                word.back().diaeresis = word.back().diaeresis || c == Diaeresis;
            }
        } else {
            appendTransliteratedWord(out, map, word);
            word.clear();
            append(out, map, forms.folded, position);
        }
    });
    appendTransliteratedWord(out, map, word);
}

std::string foldedForm(std::string_view nfc, SourceMap* map) {
    std::string out;
    appendFoldedForm(nfc, out, map);
    return out;
}

std::string strictForm(std::string_view nfc, SourceMap* map) {
    std::string out;
    appendStrictForm(nfc, out, map);
    return out;
}

std::string transliteration(std::string_view nfc, SourceMap* map) {
    std::string out;
    appendTransliteration(nfc, out, map);
    return out;
}

bool containsGreekLetter(std::string_view nfc) {
    bool found = false;
    forEachCodePoint(nfc,
                     [&found](char32_t c, int) { found = found || (c >= 0x80 && formsFor(c).greekBase); });
    return found;
}

bool carriesMark(std::string_view nfc) {
    bool found = false;
    forEachCodePoint(nfc,
                     [&found](char32_t c, int) { found = found || (c >= 0x80 && formsFor(c).carriesMark); });
    return found;
}

void FormText::reserve(std::size_t capacity) {
    if (capacity > allocated)
        grow(capacity - used);
}

void FormText::grow(std::size_t count) {
    const std::size_t capacity = std::max(used + count, 2 * allocated);
    std::unique_ptr<char[]> larger(new char[capacity]);
    if (used)
        std::memcpy(larger.get(), bytes.get(), used);
    bytes = std::move(larger);
    allocated = capacity;
}

namespace {

// The forms of one line that are asked for (Folded, Lowered, Transliterated); false, with
// nothing kept, when some code point has no pieces.
template <bool Folded, bool Lowered, bool Transliterated>
bool appendFormsInPieces(std::string_view text, FormText* folded, FormText* strict, FormText* latin) {
    CodePointTable& table = codePointTable();
    // Room for the most a byte of the text can give (a piece of 16 bytes, or an h and two
    // letters), the line feed included.
    const std::size_t room = 16 * text.size() + 16;
    char* foldedAt = Folded ? folded->room(room) : nullptr;
    char* strictAt = Lowered ? strict->room(room) : nullptr;
    char* latinAt = Transliterated ? latin->room(room) : nullptr;
    // The letters of the Greek word being read: a letter takes two bytes of the text at least.
    thread_local std::vector<GreekLetter> letters;
    GreekLetter* word = nullptr;
    if (Transliterated) {
        if (letters.size() < text.size() / 2 + 1)
            letters.resize(text.size() / 2 + 1);
        word = letters.data();
    }
    std::size_t wordSize = 0;
    const auto writeWord = [&latinAt, word, &wordSize] {
        transliterateWord(word, wordSize, [&latinAt](const char* spelling, int) {
            std::memcpy(latinAt, spelling, 2); // a letter and its end, or two letters
            latinAt += spelling[1] ? 2 : 1;
        });
        wordSize = 0;
    };
    const auto* const first = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const last = first + text.size();
    for (const unsigned char* at = first; at != last;) {
        unsigned char byte = *at;
        if (byte < 0x80) {
            if (Transliterated && wordSize)
                writeWord();
            do {
                const char lower = asciiLower(byte);
                if (Folded)
                    *foldedAt++ = lower;
                if (Lowered)
                    *strictAt++ = lower;
                if (Transliterated)
                    *latinAt++ = lower;
            } while (++at != last && (byte = *at) < 0x80);
            continue;
        }
        // Most of a Greek or Czech text is well-formed sequences of two or three bytes.
        char32_t c;
        if (byte >= 0xC2 && byte < 0xE0 && last - at > 1 && (at[1] & 0xC0) == 0x80) {
            c = (char32_t(byte & 0x1F) << 6) | (at[1] & 0x3F);
            at += 2;
        } else if (byte >= 0xE1 && byte < 0xED && last - at > 2 && (at[1] & 0xC0) == 0x80 &&
                   (at[2] & 0xC0) == 0x80) {
            c = (char32_t(byte & 0x0F) << 12) | (char32_t(at[1] & 0x3F) << 6) | (at[2] & 0x3F);
            at += 3;
        } else {
            std::size_t length;
            if (!decode(text, static_cast<std::size_t>(at - first), c, length))
                return false;
            at += length;
        }
        const CodePointForms& forms = table[c];
        if (!forms.inPieces)
            return false;
        if (Folded) {
            std::memcpy(foldedAt, &forms.foldedPiece, sizeof(Piece));
            foldedAt += forms.foldedPiece.size;
        }
        if (Lowered) {
            std::memcpy(strictAt, &forms.loweredPiece, sizeof(Piece));
            strictAt += forms.loweredPiece.size;
        }
        if (Transliterated) {
            if (forms.greekBase) {
                word[wordSize++] = {forms.greekBase, forms.latin, forms.letterClass, forms.rough, forms.diaeresis, 0};
            } else if (forms.isMark) {
                // A mark that did not compose with its letter still belongs to it.
                if (wordSize > 0) {
                    word[wordSize - 1].rough = word[wordSize - 1].rough || c == RoughBreathing;
                    word[wordSize - 1].diaeresis = word[wordSize - 1].diaeresis || c == Diaeresis;
                }
            } else {
                writeWord();
                std::memcpy(latinAt, &forms.foldedPiece, sizeof(Piece));
                latinAt += forms.foldedPiece.size;
            }
        }
    }
    if (Folded) {
        *foldedAt++ = '\n';
        folded->end(foldedAt);
    }
    if (Lowered) {
        *strictAt++ = '\n';
        strict->end(strictAt);
    }
    if (Transliterated) {
        writeWord();
        *latinAt++ = '\n';
        latin->end(latinAt);
    }
    return true;
}

} // namespace

void appendLineForms(std::string_view text, FormText* folded, FormText* strict, FormText* latin) {
    // One pass over the text for all its forms, as long as it is NFC and every code point's
    // forms fit in a piece: the text is then its own NFC.
    using Append = bool (*)(std::string_view, FormText*, FormText*, FormText*);
    static constexpr Append ByForms[8] = {
        nullptr,
        appendFormsInPieces<false, false, true>,
        appendFormsInPieces<false, true, false>,
        appendFormsInPieces<false, true, true>,
        appendFormsInPieces<true, false, false>,
        appendFormsInPieces<true, false, true>,
        appendFormsInPieces<true, true, false>,
        appendFormsInPieces<true, true, true>,
    };
    const Append append = ByForms[(folded ? 4 : 0) | (strict ? 2 : 0) | (latin ? 1 : 0)];
    if (!append || append(text, folded, strict, latin))
        return;
    // The rare text that is not NFC (or not UTF-8): what was written is left behind.
    const std::string nfc = nfcText(text);
    const auto add = [&nfc](void (*appendForm)(std::string_view, std::string&, SourceMap*), FormText& to) {
        std::string form;
        appendForm(nfc, form, nullptr);
        form += '\n';
        char* const at = to.room(form.size());
        std::memcpy(at, form.data(), form.size());
        to.end(at + form.size());
    };
    if (folded)
        add(appendFoldedForm, *folded);
    if (strict)
        add(appendStrictForm, *strict);
    if (latin)
        add(appendTransliteration, *latin);
}
