// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The corpus model: tokens, fragments, the key index and the corpus of one author in its
// two language variants (Greek "gr" and Czech "cz").
//
// The lists keep the reading order and are the source of truth; hash indexes beside them
// answer the lookups without scanning and always give the first match the list would give.
// Nothing is added after loading, so pointers handed out by the lookups stay valid.
// loadCorpus (corpus/CorpusSource.h) fills a corpus; reading the texts is corpus/CorpusReader.h.

#include "corpus/TextStore.h"
#include "support/support.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct KeyEntry;
class KeyIndex;
class Corpus;

// Token levels: commentary (prelude, references, brackets, disabled fragments), a word marked
// with "|", and the fragment text proper.
enum TokenLevel { LevelCommentary = 0, LevelMarked = 1, LevelText = 10 };

// One word, bracket, punctuation mark or line end of a fragment section.
//
// A token is a small plain record (the sections of a large corpus hold millions of them): its
// fragment is the one whose section holds it, and its text is a view of code points held
// elsewhere (the text store of the fragment it was read into, or constant storage for
// brackets, marks and line ends), valid as long as that fragment or a copy of it lives. Read
// it through text() as a sequence of char32_t; copy it into a Ucs4String to keep it beyond
// that.
struct Token {
    // The longest text a token holds. A word comes from one read of the line reader (at most
    // LineReader::ReadLimit - 1 bytes), so only a caller that hands parseLine longer lines
    // itself can reach it; setText keeps the first MaxTextLength code points then.
    static constexpr std::size_t MaxTextLength = 0xFFFF;

    int number = 0;
    int lineNumber = 0;
    int key = -1;
    std::uint8_t level = LevelCommentary;
    bool inLines = false;

    std::u32string_view text() const { return std::u32string_view(textStart, textLength); }
    // Points the token at text, which must outlive it (and every copy of it).
    void setText(std::u32string_view text) {
        textStart = text.data();
        textLength = static_cast<std::uint16_t>(std::min(text.size(), MaxTextLength));
    }

    // The entry of this token's key, or null when it has none.
    const KeyEntry* keyEntry(const KeyIndex& index) const;

private:
    std::uint16_t textLength = 0;
    const char32_t* textStart = nullptr;
};

static_assert(sizeof(Token) <= 24, "a token stays within 24 bytes: a large corpus holds millions");

// Where parseLine stands in a fragment: the fields the next token takes, and the position of
// the fragment in its variant's list, under which the key occurrences are registered.
struct TokenCursor : Token {
    int fragment = 0;
};

using TokenList = std::vector<Token>;

// Fragment name -> weight, ordered byte-wise by name.
using NeighbourWeights = std::map<std::string, int>;

// One line of a prelude or a lines section as it was read (one piece of an overlong line).
struct SourceLine {
    // The piece as read: label, tab and text, without the line feed (the loader's line, ending
    // at a NUL byte as LineReader does); a view into the corpus's texts, valid while the
    // corpus lives.
    std::string_view line;
    std::uint32_t tokenEnd = 0; // in the section's token list, one past this line's line-end token
};

// One fragment of one language variant.
struct Fragment {
    std::string name;
    // Held in texts, as the tokens' texts are.
    std::u32string_view note;
    TokenList prelude;
    TokenList lines;
    TokenList refs;
    std::vector<SourceLine> sourcePrelude; // one per prelude line, in order
    std::vector<SourceLine> sourceLines;   // one per line of the lines section, in order
    // Holds the texts of the tokens above; shared with the other fragments of the same text
    // and with copies of this fragment.
    std::shared_ptr<TextStore> texts;

    // The token with this number, searched in refs, then lines, then prelude; reports
    // "Error: trying to access nonexistent <name>:<number>" and returns null when absent.
    // Token numbers never decrease through a fragment, which keeps this a binary search.
    const Token* tokenAt(int number) const;
    // The same search without the message.
    const Token* tokenAtQuietly(int number) const;

    // Adds the links of this (Greek) fragment to weights and removes its own name.
    void collectNeighbours(const Corpus& corpus, NeighbourWeights& weights) const;
};

// One use of a key: a Greek fragment, by its position in the variant's list, and the number
// of the word that carries the key. Lookups by name count it for the first fragment of that
// fragment's name (Corpus::occurrenceFragment).
struct Occurrence {
    int fragment = 0;
    int number = 0;
};

struct KeyEntry {
    std::string key;
    std::vector<Occurrence> occurrences;
};

// All keys of a corpus in the order of their first registration, with the unification rules
// of the configuration file.
class KeyIndex {
public:
    std::vector<KeyEntry> keys;
    std::map<std::string, std::string> unification;

    // The unified form of key, or key itself.
    std::string unify(const std::string& key) const;
    // The same without a copy: the rule's target, or the very key given.
    const std::string& unified(const std::string& key) const;
    // Records an occurrence of key at the word numbered number of the Greek fragment at position
    // fragment, appending the key when it is new. Returns its index.
    int registerOccurrence(const std::string& key, int fragment, int number);
    // The index of key; a missing key is an assertion failure (UnknownKey).
    int indexOf(const std::string& key) const;
    bool contains(const std::string& key) const;
    // Returns the index of key, or -1.
    int find(std::string_view key) const;
    // Inserts the fragment name of every occurrence of key, if key is known; greek is the list
    // the occurrences' positions refer to (positions outside it are left out).
    void collectFragments(const std::string& key, const std::vector<Fragment>& greek,
                          std::set<std::string>& names) const;

private:
    void growBuckets();

    // Open addressing over keys: each bucket holds a key's index plus one (0: empty) and the
    // low bits of its hash, so that a lookup compares strings only on a likely match.
    struct Bucket {
        std::uint32_t hash = 0;
        std::uint32_t index = 0;
    };
    std::vector<Bucket> buckets;
};

// The bytes of a text a corpus was read from, kept while the corpus lives: the fragments'
// source lines view them.
struct HeldText {
    std::string_view bytes;
    std::shared_ptr<const void> owner;
};

// One author's corpus in both variants.
//
// A corpus is immutable once loaded: loadCorpus fills it and builds its name and disabled-name
// indexes, and nothing changes it afterwards. Its members, the lookups fragment(), isDisabled(),
// Fragment::tokenAt() and every KeyIndex query may then be used from several threads at once
// (a search index built on a worker thread beside the window). The graph queries
// (collectNeighbours, visitUses, printNeighbourhood) build their index on first use and belong
// to one thread.
class Corpus {
public:
    std::vector<Fragment> greek;
    std::vector<Fragment> czech;
    KeyIndex keyIndex;
    std::vector<std::string> disabled;
    bool firstAuthor = true;
    // The Greek and the Czech text as read.
    std::vector<HeldText> texts;

    // The first fragment of the variant named name; reports "Error accessing fragment: <name>"
    // and returns null when there is none.
    const Fragment* fragment(bool czech, const std::string& name) const;
    // The Greek fragment an occurrence counts for: the first fragment of the name of the one
    // at its position, as a lookup by that name gives it (without a message). Null when the
    // position is outside the list.
    const Fragment* occurrenceFragment(const Occurrence& occurrence) const;

    bool isDisabled(const std::string& name) const;

    // "../Bgr", "../Bcz", "../velmirodan_Bgr" or "../velmirodan_Bcz": the name LineReader::open
    // reads the text by.
    std::string variantName(bool czech) const;
    // Builds the lookup indexes, so that lookups only read from then on. Loading does it.
    void buildIndexes() const;

    // Writes the neighbours of every Greek fragment to standard error.
    void printNeighbourhood() const;

    // The uses of key the graph counts (words of fragment text proper), as the graph looks
    // them up: calls visit(fragment, uses) for each run of uses in one fragment, in occurrence
    // order, with the first Greek fragment of the occurrence's name. Occurrences that cannot
    // be looked up are left out, without a message.
    template <typename Visit> void visitUses(int key, Visit visit) const;
    // The same with the fragment by the rank of its name (see greekNameRanks).
    template <typename Visit> void visitUsesByRank(int key, Visit visit) const;
    // The Greek fragments in byte-wise order of their names: positions by rank, and the rank of
    // each position (fragments of one name are next to each other, in no set order).
    const std::vector<int>& greekByName() const;
    const std::vector<int>& greekNameRanks() const;

private:
    // Name -> first position, and position -> the first position of its name, rebuilt
    // whenever the list has grown since the last lookup.
    struct NameIndex {
        // Open addressing over the names, at most half full: each bucket holds the position
        // plus one (0: empty) of the first fragment of a name, and the low bits of its hash.
        struct Bucket {
            std::uint32_t hash = 0;
            std::uint32_t position = 0;
        };
        std::vector<Bucket> buckets;
        std::vector<std::size_t> firstOfName;
        std::size_t indexedCount = 0;
    };
    static NameIndex& indexed(const std::vector<Fragment>& list, NameIndex& index);
    // The position of the first fragment named name, or -1.
    static std::ptrdiff_t firstNamed(const std::vector<Fragment>& list, const NameIndex& index,
                                     std::string_view name);
    const Fragment* findFragment(const std::vector<Fragment>& list, NameIndex& index,
                                 const std::string& name) const;

    mutable NameIndex greekIndex;
    mutable NameIndex czechIndex;
    // The disabled names as a set, rebuilt whenever the list has grown.
    mutable std::unordered_set<std::string> disabledIndex;
    mutable std::size_t disabledIndexedCount = 0;

    friend struct Fragment;
    void collectNeighboursOf(const Fragment& fragment, NeighbourWeights& weights) const;
    // Calls visit(rank, weight) for each fragment that shares level-10 uses with fragment, by
    // the rank of its name, in byte-wise name order, the fragment's own name included; report(message) for
    // each occurrence that cannot be looked up, in occurrence order, before any visit.
    template <typename Visit, typename Report>
    void visitNeighbours(const Fragment& fragment, Visit visit, Report report) const;

    // A run of counted occurrences in one fragment (target: the rank of its name in byte-wise
    // order, uses: how many), or one lookup message (target: -(message index + 1)).
    struct GraphEntry {
        int target;
        int uses;
    };
    // What the graph needs of every key, worked out once: for each occurrence, in order, the
    // Greek fragment it counts for (the first fragment of its name, by the rank of the name), or the
    // lookup message to repeat when the occurrence cannot be found. Occurrences whose word is
    // not fragment text proper are left out.
    struct GraphIndex {
        // Every key's entries, key after key, in occurrence order; the entries of key k are
        // entries[keyStarts[k]] up to entries[keyStarts[k + 1]].
        std::vector<GraphEntry> entries;
        std::vector<std::size_t> keyStarts;
        std::vector<std::string> messages;
        std::vector<int> byName;   // rank -> position, the fragments in byte-wise name order
        std::vector<int> nameRank; // position -> rank
        std::size_t indexedFragments = 0;
        // Scratch space for one fragment's neighbours: the count per rank, the ranks counted
        // and the same as bits (by rank), for listing them in order.
        std::vector<int> counts;
        std::vector<int> touched;
        std::vector<std::uint64_t> touchedBits;

        std::size_t keyCount() const { return keyStarts.empty() ? 0 : keyStarts.size() - 1; }
        const GraphEntry* begin(std::size_t key) const { return entries.data() + keyStarts[key]; }
        const GraphEntry* end(std::size_t key) const { return entries.data() + keyStarts[key + 1]; }
    };
    GraphIndex& graphIndex() const;
    mutable GraphIndex graph;
};

template <typename Visit> void Corpus::visitUses(int key, Visit visit) const {
    const GraphIndex& index = graphIndex();
    visitUsesByRank(key, [&](int rank, int uses) {
        visit(greek[static_cast<std::size_t>(index.byName[static_cast<std::size_t>(rank)])], uses);
    });
}

template <typename Visit> void Corpus::visitUsesByRank(int key, Visit visit) const {
    const GraphIndex& index = graphIndex();
    if (key < 0 || static_cast<std::size_t>(key) >= index.keyCount())
        return;
    for (const GraphEntry* entry = index.begin(std::size_t(key)); entry != index.end(std::size_t(key));
         ++entry)
        if (entry->target >= 0)
            visit(entry->target, entry->uses);
}

// The check that a key looked up is known: indexOf stops on it, and loading reports it by its
// result for a Czech key the Greek text lacks.
// clang-format off
inline const CheckSite UnknownKey = SK_SITE(found!=keys.end());
// clang-format on

inline int KeyIndex::indexOf(const std::string& key) const {
    const int position = find(key);
    if (position < 0)
        assertViolated(UnknownKey);
    return position;
}

// Writes "<fragment> -> <neighbour> W: <weight>" lines for one fragment.
void printNeighbours(const Fragment& fragment, const NeighbourWeights& weights);

// ---------------------------------------------------------------------------------------
// Reading corpus texts and configuration files

// End-of-input state of the line reader.
enum class ReadState { Reading = 0, LastLine = 1, Exhausted = 2 };

// Reads a corpus text or a configuration file line by line, with the protocol the loaders
// share: the last line comes with LastLine, every read after it gives an empty line and
// Exhausted. It also knows where each piece it delivers stands in the text.
class LineReader {
public:
    // Longest piece delivered by one read, line feed included; longer lines arrive in pieces.
    static const std::size_t ReadLimit = 4000;

    // Opens a configuration file by its plain name in the working directory, or a corpus
    // text ("../Bgr" -> resource ":/Bgr", or the file of that name in the directory named by
    // SKARNAVOLI_CORPUS_DIR). An input that cannot be opened reads as empty.
    void open(const std::string& name);
    // Reads text held in memory: the bytes are not copied and must outlive the reading.
    void openText(std::string_view text);
    void readLine(std::string& line);
    // Reads the next piece without copying: a view into the text (empty once exhausted).
    std::string_view readPiece();
    bool atEnd() const { return position >= content.size(); }
    // The bytes not read yet.
    std::size_t remaining() const { return atEnd() ? 0 : content.size() - position; }
    ReadState state() const { return readState; }
    // True when a loop over this input must stop: at its end and every line delivered.
    bool isExhausted() const { return atEnd() && readState == ReadState::Exhausted; }

    // Where the piece read last stands: its line in the text, counted from 1.
    int lineNumber() const { return line; }
    // The piece read last is a later piece of a line longer than one read takes.
    bool continuesLine() const { return continuing; }
    // The piece read last is the first of a line longer than one read takes.
    bool startsSplitLine() const { return goesOn && !continuing; }
    // The length of the line of the piece read last, line feed excluded, and whether a line
    // feed ends it.
    std::size_t wholeLineLength() const;
    bool lineHasFeed() const;
    // The text after the line of the piece read last.
    std::string_view rest() const;

private:
    std::string owned; // what open() read
    std::string_view content;
    std::size_t position = 0;
    ReadState readState = ReadState::Reading;
    std::size_t lineBegin = 0;
    int line = 0;
    bool continuing = false;
    bool goesOn = false;
};

// Splits the text of one line of fragment into tokens appended to section, reading the keyword
// markup. The words' texts are stored in fragment.texts (a new store when it has none),
// decoded through decoding (the thread's own converter, reporting on standard error, when
// null); key occurrences are registered under the cursor's fragment position. Without
// registerKeys every key is looked up: the first one that is not known ends the line there,
// and the result is false.
bool parseLine(std::string_view text, TokenCursor& cursor, Fragment& fragment, TokenList& section,
               bool registerKeys, bool disabled, KeyIndex& keyIndex, CharsetConverter* decoding = nullptr);
