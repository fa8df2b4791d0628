#include "Folding.h"

#include <QChar>
#include <QString>

#include <deque>
#include <unordered_map>

namespace {

const char32_t RoughBreathing = 0x0314;
const char32_t Diaeresis = 0x0308;
const char32_t FinalSigma = 0x03C2;
const char32_t Sigma = 0x03C3;

// What the forms need of one code point, worked out once through Qt's normalisation and
// case mapping and then looked up.
struct CodePointForms {
    std::string folded;
    std::string lowered;
    // The lower-case base letter when the code point is a Greek letter, else 0.
    char32_t greekBase = 0;
    // The code point is itself a combining mark.
    bool isMark = false;
    // Its decomposition carries a combining mark, a rough breathing, a diaeresis.
    bool carriesMark = false;
    bool rough = false;
    bool diaeresis = false;
    // A text of such code points is in NFC: none combines with its neighbours or changes.
    bool nfcStable = false;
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
    return forms;
}

const CodePointForms& formsFor(char32_t c) {
    // Filled as code points are met; the deque keeps every entry where it is.
    static std::deque<CodePointForms> table;
    static std::vector<int> basicPlane(0x10000, -1);
    static std::unordered_map<char32_t, int> otherPlanes;
    int* slot = nullptr;
    if (c < 0x10000) {
        slot = &basicPlane[c];
    } else {
        slot = &otherPlanes.emplace(c, -1).first->second;
    }
    if (*slot < 0) {
        table.push_back(formsOf(c));
        *slot = static_cast<int>(table.size() - 1);
    }
    return table[static_cast<std::size_t>(*slot)];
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
    bool rough;
    bool diaeresis;
    int position;
};

bool isGreekVowel(char32_t c) {
    return std::u32string_view(U"αεηιουω").find(c) != std::u32string_view::npos;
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

void appendTransliteratedWord(std::string& out, SourceMap* map, const std::vector<GreekLetter>& word) {
    if (word.empty())
        return;
    // A rough breathing on one of the first two letters of a word that begins with a vowel
    // stands for an h before the word.
    const bool aspirated =
        isGreekVowel(word[0].base) &&
        (word[0].rough || (word.size() > 1 && isGreekVowel(word[1].base) && word[1].rough));
    if (aspirated)
        appendAscii(out, map, 'h', word[0].position);
    for (std::size_t i = 0; i < word.size(); ++i) {
        const GreekLetter& letter = word[i];
        const char32_t next = i + 1 < word.size() ? word[i + 1].base : 0;
        const char32_t previous = i > 0 ? word[i - 1].base : 0;
        const char* latin = latinOf(letter.base);
        if (letter.base == U'γ' && next &&
            std::u32string_view(U"γκξχ").find(next) != std::u32string_view::npos)
            latin = "n";
        else if (letter.base == U'υ' && !letter.diaeresis && previous &&
                 std::u32string_view(U"αεηο").find(previous) != std::u32string_view::npos)
            latin = "u";
        else if (letter.base == U'ρ' && letter.rough)
            latin = "rh";
        if (!latin)
            latin = latinOfVariant(letter.base);
        // A Greek letter outside the table that is no form of one of its letters (yot, digamma,
        // koppa, sampi and the like) is left out: a transliteration holds no Greek letter.
        if (latin)
            append(out, map, latin, letter.position);
    }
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
            word.push_back({forms.greekBase, forms.rough, forms.diaeresis, position});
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
