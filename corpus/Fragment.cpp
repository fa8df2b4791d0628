/*
 * Turns the corpus texts into fragments with token lists, and answers lookups by fragment name and
 * token number. Loading reads the configuration, then the Greek text, then the Czech one, through
 * one shared line reader; parseFragment hands its last line back to readFragments, so the next
 * block starts where the previous one ended. Only the Greek text is parsed with key registration
 * on, and occurrences hold positions in greek. The name and disabled indexes are built on first
 * lookup and rebuilt when the number of their entries changes.
 */
#include "Fragment.h"

#include <algorithm>
#include <iterator>

const KeyEntry* Token::keyEntry(const KeyIndex& index) const {
    // The sign is tested first because the cast would turn -1 into a huge number; a key outside
    // the index gives null.
    if (key < 0 || static_cast<std::size_t>(key) >= index.keys.size())
        return nullptr;
    return &index.keys[static_cast<std::size_t>(key)];
}

namespace {

// The first token numbered number in a list whose numbers never decrease, or null.
const Token* findNumbered(const TokenList& list, int number) {
    // The search stops at the first token not below number, so the first of equal numbers is
    // returned and a gap in the numbering gives null.
    const auto found = std::lower_bound(list.begin(), list.end(), number,
                                        [](const Token& token, int value) { return token.number < value; });
    return found != list.end() && found->number == number ? &*found : nullptr;
}

// A list is searched only when it is not empty and does not start above number.
bool mayHold(const TokenList& list, int number) {
    return !list.empty() && number >= list.front().number;
}

} // namespace

// Tries refs, then lines, then prelude, moving on after a miss. With refs starting at 40, number
// 12 skips refs and is looked up in lines. A miss is not reported here; tokenAt adds the message.
const Token* Fragment::tokenAtQuietly(int number) const {
    const Token* token = nullptr;
    if (mayHold(refs, number))
        token = findNumbered(refs, number);
    if (!token && mayHold(lines, number))
        token = findNumbered(lines, number);
    if (!token && !prelude.empty())
        token = findNumbered(prelude, number);
    return token;
}

const Token* Fragment::tokenAt(int number) const {
    const Token* token = tokenAtQuietly(number);
    if (!token)
        errStream << "Error: trying to access nonexistent " << name << ":" << number << "\n";
    return token;
}

// Probes bucket by bucket from the hash's place. Positions are stored plus one, so 0 marks an
// empty bucket, and reaching one proves the name absent. A miss has no other way out and the mask
// needs a power-of-two size, so index must come from indexed.
std::ptrdiff_t Corpus::firstNamed(const std::vector<Fragment>& list, const NameIndex& index,
                                  std::string_view name) {
    const std::uint32_t hash = shortTextHash(name);
    const std::size_t mask = index.buckets.size() - 1;
    for (std::size_t n = hash & mask;; n = (n + 1) & mask) {
        const NameIndex::Bucket& bucket = index.buckets[n];
        if (bucket.position == 0)
            return -1;
        if (bucket.hash == hash && list[bucket.position - 1].name == name)
            return static_cast<std::ptrdiff_t>(bucket.position - 1);
    }
}

Corpus::NameIndex& Corpus::indexed(const std::vector<Fragment>& list, NameIndex& index) {
    // Staleness is judged by the count alone, so names must not change once indexed. The second
    // test covers an empty list, whose count of 0 may already match: firstNamed needs buckets to
    // probe.
    if (index.indexedCount != list.size() || index.buckets.empty()) {
        std::size_t size = 64;
        // Keeps at least half the buckets empty, so that probing ends: 32 fragments fit in 64
        // buckets, 100 take 256.
        while (size < 2 * list.size())
            size *= 2;
        index.buckets.assign(size, NameIndex::Bucket());
        index.firstOfName.resize(list.size());
        const std::size_t mask = size - 1;
        for (std::size_t n = 0; n < list.size(); ++n) {
            // The first of equal names keeps the bucket.
            const std::uint32_t hash = shortTextHash(list[n].name);
            std::size_t at = hash & mask;
            while (index.buckets[at].position != 0 &&
                   !(index.buckets[at].hash == hash && list[index.buckets[at].position - 1].name == list[n].name))
                at = (at + 1) & mask;
            if (index.buckets[at].position == 0)
                index.buckets[at] = NameIndex::Bucket{hash, static_cast<std::uint32_t>(n + 1)};
            // For a repeated name the probe stopped at the first one's bucket: if fragments 3 and
            // 7 share a name, entry 7 holds 3.
            index.firstOfName[n] = index.buckets[at].position - 1;
        }
        index.indexedCount = list.size();
    }
    return index;
}

const Fragment* Corpus::findFragment(const std::vector<Fragment>& list, NameIndex& index,
                                     const std::string& name) const {
    const std::ptrdiff_t found = firstNamed(list, indexed(list, index), name);
    if (found < 0) {
        errStream << "Error accessing fragment: " << name << "\n";
        return nullptr;
    }
    return &list[static_cast<std::size_t>(found)];
}

const Fragment* Corpus::occurrenceFragment(const Occurrence& occurrence) const {
    if (occurrence.fragment < 0 || static_cast<std::size_t>(occurrence.fragment) >= greek.size())
        return nullptr;
    // An occurrence in a later fragment of a repeated name resolves to the first, the same one a
    // lookup by name finds.
    return &greek[indexed(greek, greekIndex).firstOfName[static_cast<std::size_t>(occurrence.fragment)]];
}

const Fragment* Corpus::fragment(bool czech, const std::string& name) const {
    // The parameter hides the member of the same name, hence this->.
    return czech ? findFragment(this->czech, czechIndex, name) : findFragment(greek, greekIndex, name);
}

bool Corpus::isDisabled(const std::string& name) const {
    if (disabledIndexedCount != disabled.size()) {
        disabledIndex = std::unordered_set<std::string>(disabled.begin(), disabled.end());
        disabledIndexedCount = disabled.size();
    }
    return disabledIndex.count(name) > 0;
}

// ---------------------------------------------------------------------------------------
// Reading fragment blocks

namespace {

// Collects the tokens of one section in a list that keeps its capacity from section to
// section, and moves them into the section when it ends: each section is then allocated once,
// at its final size, instead of growing token by token.
class SectionTokens final {
public:
    explicit SectionTokens(TokenList& section) : section(section) {}
    // Runs on early returns too, so when the text ends inside a section, the tokens collected so
    // far still reach the fragment.
    ~SectionTokens() {
        TokenList& collected = buffer();
        section.reserve(section.size() + collected.size());
        std::move(collected.begin(), collected.end(), std::back_inserter(section));
        collected.clear();
    }
    SectionTokens(const SectionTokens&) = delete;
    SectionTokens& operator=(const SectionTokens&) = delete;
    TokenList& tokens() { return buffer(); }

private:
    // One buffer serves every instance, so two collectors must not be alive at once; parseFragment
    // closes the prelude's scope before readSection creates the next.
    static TokenList& buffer() {
        static TokenList collected;
        return collected;
    }
    TokenList& section;
};

// The text of a line after its label and tab, or nothing when it has no tab.
std::string_view textAfterLabel(const std::string& line) {
    // The view points into line and is valid only until line changes.
    const std::size_t tab = line.find('\t');
    return tab == std::string::npos ? std::string_view() : std::string_view(line).substr(tab + 1);
}

} // namespace

// When a block was read, l holds the line after it unless the text ran out; a line that is no
// header is left untouched.
void parseFragment(std::string& l, Fragment& fragment, int position, bool registerKeys, Corpus& corpus) {
    if (!prefixIs(l, "---Frag:"))
        return;
    LineReader& reader = lineReader();
    // A text may end inside a block: the block then ends with what was read so far.
    const auto readNext = [&reader, &l] {
        reader.readLine(l);
        return !reader.isExhausted();
    };

    fragment.name = afterFirst(l, ' ');
    TokenCursor cursor;
    cursor.fragment = position;
    // Needs the configuration read beforehand, since the answer is fixed here for the whole block.
    const bool disabled = corpus.isDisabled(fragment.name);
    KeyIndex& keyIndex = corpus.keyIndex;

    if (!readNext())
        return;
    // clang-format off
    SK_CHECK(prefixIs(l,"Note:"));
    // clang-format on
    std::string head;
    // readFragments supplies a shared store; a fragment parsed without one gets its own before the
    // note is stored.
    if (!fragment.texts)
        fragment.texts = std::make_shared<TextStore>();
    fragment.note = fragment.texts->storeUtf8(splitAt(l, head, ' '));

    if (!readNext())
        return;
    if (prefixIs(l, "---prelude:")) {
        cursor.inLines = false;
        if (!readNext())
            return;
        SectionTokens prelude(fragment.prelude);
        while (!prefixIs(l, "---lines:")) {
            // Labels in the prelude are dropped: cursor.lineNumber is set only in the sections
            // below.
            parseLine(textAfterLabel(l), cursor, fragment, prelude.tokens(), registerKeys, disabled,
                      keyIndex);
            if (!readNext())
                return;
        }
    }
    // clang-format off
    SK_CHECK(prefixIs(l,"---lines:"));
    // clang-format on

    const auto readSection = [&](const char* end, TokenList& section) {
        if (!readNext())
            return false;
        SectionTokens collected(section);
        std::string label;
        while (!prefixIs(l, end)) {
            // Without a tab, find gives npos, so the whole line becomes the label and its text is
            // empty.
            label.assign(l, 0, l.find('\t'));
            cursor.lineNumber = utf8ToInt(label);
            parseLine(textAfterLabel(l), cursor, fragment, collected.tokens(), registerKeys, disabled,
                      keyIndex);
            if (!readNext())
                return false;
        }
        return true;
    };

    // The level is set once per section, not per line.
    cursor.inLines = true;
    cursor.level = LevelText;
    if (!readSection("---refs:", fragment.lines))
        return;
    // clang-format off
    SK_CHECK(prefixIs(l,"---refs:"));
    // clang-format on
    cursor.inLines = false;
    cursor.level = LevelCommentary;
    // Any line beginning with three hyphens ends refs.
    if (!readSection("---", fragment.refs))
        return;
    // Steps past the closing line, so that l can hold the next header for the loop in
    // readFragments.
    reader.readLine(l);
}

// ---------------------------------------------------------------------------------------
// Configuration and loading

bool Corpus::readConfiguration() {
    std::string name = "fragments_config";
    if (!firstAuthor)
        name = "velmirodan_" + name;
    LineReader& reader = lineReader();
    reader.open(name);

    std::string l;
    for (;;) {
        reader.readLine(l);
        // Running out of lines is success in both loops: a missing file reads as empty, and
        // loading goes on without pairs or disabled names.
        if (reader.isExhausted())
            return true;
        if (l.empty() || prefixIs(l, "#") || prefixIs(l, "[unification]"))
            continue;
        if (prefixIs(l, "[disable_fragment]"))
            break;
        if (prefixIs(l, "0"))
            continue;
        std::string written;
        std::string unified = splitAt(afterFirst(l, ' '), written, ' ');
        // A word written twice keeps its last pair.
        keyIndex.unification[written] = std::move(unified);
    }
    for (;;) {
        reader.readLine(l);
        if (reader.isExhausted())
            return true;
        if (l.empty() || prefixIs(l, "#") || prefixIs(l, "[disable_fragment]"))
            continue;
        // clang-format off
        if (!prefixIs(l,"B_")) {
            reportViolation("prefixIs(l,\"B_\")", __FILE__, __LINE__);
            return false;
        }
        // clang-format on
        disabled.push_back(l);
    }
}

std::string Corpus::variantName(bool czech) const {
    std::string name = std::string("B") + (czech ? "cz" : "gr");
    if (!firstAuthor)
        name = "velmirodan_" + name;
    return "../" + name;
}

void readFragments(Corpus& corpus, std::vector<Fragment>& fragments, bool registerKeys) {
    LineReader& reader = lineReader();
    // One store for the texts of all fragments of this text.
    const auto texts = std::make_shared<TextStore>();
    std::string line;
    reader.readLine(line);
    while (!reader.isExhausted() && prefixIs(line, "---Frag:")) {
        fragments.emplace_back();
        fragments.back().texts = texts;
        // The position passed is the fragment's index in fragments, which is what registered
        // occurrences are later looked up by.
        parseFragment(line, fragments.back(), static_cast<int>(fragments.size() - 1), registerKeys, corpus);
    }
}

void Corpus::loadVariants() {
    // Opening replaces the reader's text, so one variant must be read completely before the next
    // is opened.
    lineReader().open(variantName(false));
    readFragments(*this, greek, true);
    lineReader().open(variantName(true));
    readFragments(*this, czech, false);
}

bool Corpus::load() {
    // Must come first: parsing consults the disabled names and is handed the key index that holds
    // the unification pairs.
    if (!readConfiguration())
        return false;
    loadVariants();
    return true;
}
