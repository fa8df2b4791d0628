/*
 * Finds the lines of a corpus that match a query and works out which parts of them to mark.
 * Building the index reads both corpus texts again, pairs their lines with the loaded tokens and
 * appends each line, in its searchable forms, to one long string per form, so that a search is a
 * substring scan. Keys are searched apart and lead to their lines through keyLines. A hit is a
 * position in searchLines, which find returns and matchIn takes. The index points into the corpus,
 * which must outlive it.
 */
#include "Search.h"

#include "Folding.h"
#include "Fragment.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

namespace {

// Runs of spaces made one, the ends trimmed.
std::string tidySpaces(std::string text) {
    // Works in place: kept never passes the character being read, so nothing unread is
    // overwritten. Leading spaces go because kept is still 0; "  a  b " becomes "a b".
    std::size_t kept = 0;
    for (const char c : text) {
        if (c == ' ' && (kept == 0 || text[kept - 1] == ' '))
            continue;
        text[kept++] = c;
    }
    if (kept > 0 && text[kept - 1] == ' ')
        --kept;
    text.resize(kept);
    return text;
}

// The text of a source line as the search sees and shows it: the key markup of every chunk
// ("word{key}", "word{key}|") removed, bars removed, underscores as spaces.
std::string searchableText(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = std::min(source.find(' ', start), source.size());
        std::string_view chunk = source.substr(start, space - start);
        // Bars go first, since they stand after the braces and would hide them: "word_a{key}|"
        // ends up as "word a".
        while (!chunk.empty() && chunk.back() == '|')
            chunk.remove_suffix(1);
        if (!chunk.empty() && chunk.back() == '}') {
            while (!chunk.empty() && chunk.back() == '}')
                chunk.remove_suffix(1);
            // Without an opening brace find returns npos and substr keeps the whole chunk.
            chunk = chunk.substr(0, chunk.find('{'));
        }
        for (const char c : chunk) {
            if (c != '|')
                out += c == '_' ? ' ' : c;
        }
        if (space == source.size())
            break;
        out += ' ';
        start = space + 1;
    }
    return tidySpaces(std::move(out));
}

// A token's text as it stands in the searchable text (bars removed).
std::string searchableToken(const Token& token) {
    // The same clean-up as in searchableText, so that matchIn can look the token up in its line.
    std::string text = ucs4ToUtf8(token.text());
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    return tidySpaces(replaceChar(text, '_', ' '));
}

// parseLine ends the tokens of a line with a lone "\n" token; addLines cuts a token list into
// lines there.
bool isLineEnd(const Token& token) {
    return token.text().size() == 1 && token.text()[0] == U'\n';
}

// Where a needle occurs in text, left to right, without overlaps.
template <typename Visit>
void forEachOccurrence(const std::string& text, const std::string& needle, Visit visit) {
    // An empty needle would match everywhere, and one with a line break could match across the
    // "\n" that Form::add puts after each line.
    if (needle.empty() || needle.find('\n') != std::string::npos)
        return;
    std::size_t from = 0;
    while (from < text.size()) {
        const void* found = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        if (!found)
            return;
        const std::size_t position = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        // visit returns where to go on; this must lie past position, or the same match would be
        // found again without end.
        from = visit(position);
    }
}

// The QString range of a match of length bytes at byte position of a form.
std::pair<int, int> sourceRange(const QString& nfc, const SourceMap& map, std::size_t position,
                                std::size_t length) {
    // map leads from a byte of the form to the index in nfc of the character it came from. The end
    // is the last byte's character plus its width, so that a surrogate pair is covered whole.
    // length must be at least 1.
    const int first = map[position];
    const int last = map[position + length - 1];
    const int width = QChar::isHighSurrogate(nfc.at(last).unicode()) ? 2 : 1;
    return {first, last + width};
}

// After sorting, each range needs comparing with the last merged one only. Touching ranges join
// too: {2,5}, {5,7} and {3,4} become {2,7}. The max keeps a range inside an earlier one from
// shortening it.
std::vector<std::pair<int, int>> mergedRanges(std::vector<std::pair<int, int>> ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Reading the texts again for the text of each line

struct SearchIndex::SourceBlock {
    struct Line {
        int label;
        // The searchable text.
        std::string text;
    };
    std::string name;
    std::vector<Line> prelude;
    std::vector<Line> lines;
};

namespace {

// The blocks of a corpus text, read the way the loader reads them: the same markers, the
// same end of input, the same pieces of overlong lines.
template <typename Block> std::vector<Block> readBlocks(const std::string& variant) {
    LineReader reader;
    reader.open(variant);
    std::vector<Block> blocks;
    std::string l;
    // Gives false once the reader is exhausted; the line just read is then not used.
    const auto readNext = [&reader, &l] {
        reader.readLine(l);
        return !reader.isExhausted();
    };
    const auto addLine = [&l](std::vector<typename Block::Line>& section) {
        // A line is a number, a tab and the text. Without a tab the whole line goes to utf8ToInt
        // and the text is empty; the min below keeps the start within the line.
        const std::size_t tab = std::min(l.find('\t'), l.size());
        section.push_back({utf8ToInt(l.substr(0, tab)),
                           searchableText(std::string_view(l).substr(std::min(tab + 1, l.size())))});
    };
    reader.readLine(l);
    while (!reader.isExhausted() && prefixIs(l, "---Frag:")) {
        Block& block = blocks.emplace_back();
        block.name = afterFirst(l, ' ');
        // The line after the header is skipped and the second call reads the section marker.
        // Breaking off here or further down keeps the block with the lines read so far.
        if (!readNext() || !readNext())
            break;
        if (prefixIs(l, "---prelude:")) {
            bool more = readNext();
            while (more && !prefixIs(l, "---lines:")) {
                addLine(block.prelude);
                more = readNext();
            }
            if (!more)
                break;
        }
        bool more = readNext();
        while (more && !prefixIs(l, "---refs:")) {
            addLine(block.lines);
            more = readNext();
        }
        if (!more)
            break;
        // The references are skipped up to the next line with "---". The line after that one has
        // to be a new header, or the outer loop ends.
        more = readNext();
        while (more && !prefixIs(l, "---"))
            more = readNext();
        if (!more)
            break;
        reader.readLine(l);
    }
    return blocks;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The index

SearchQuery::SearchQuery(const std::string& utf8) {
    // Everything else is derived from the NFC text, as it is for keys and lines, so that
    // differently composed spellings of the same text agree.
    const std::string text = nfcText(utf8);
    empty = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().isEmpty();
    greek = containsGreekLetter(text);
    // A query with a mark is compared in strict form, any other in folded form. Both forms are
    // kept; find, keyMatches and matchIn choose by this flag.
    strict = carriesMark(text);
    loose = foldedForm(text);
    exact = strictForm(text);
}

// starts and lineIds run in parallel: where a line begins in text, and its id. starts is
// ascending, which collect needs for its binary search.
void SearchIndex::Form::add(AppendForm appendForm, std::string_view nfc, std::size_t line) {
    starts.push_back(static_cast<std::uint32_t>(text.size()));
    lineIds.push_back(static_cast<std::uint32_t>(line));
    appendForm(nfc, text, nullptr);
    text += '\n';
}

void SearchIndex::Form::collect(const std::string& needle, std::vector<std::size_t>& hits) const {
    forEachOccurrence(text, needle, [this, &hits](std::size_t position) {
        // The line that holds the match counts once: go on after its end.
        const auto next =
            std::upper_bound(starts.begin(), starts.end(), static_cast<std::uint32_t>(position));
        // next is the first line starting after position, so the one before it holds the match.
        // With starts 0, 6, 10 and position 7, the hit is lineIds[1] and the scan goes on at 10.
        hits.push_back(lineIds[static_cast<std::size_t>(next - starts.begin()) - 1]);
        return next == starts.end() ? text.size() : static_cast<std::size_t>(*next);
    });
}

// keyLines has its full size before any line is added, because addLines passes over keys beyond
// it.
SearchIndex::SearchIndex(const Corpus& corpus) : keyLines(corpus.keyIndex.keys.size()) {
    // A key is compared in the query's own form, so that a strict query finds no key that its
    // folding does not.
    keyForms.reserve(corpus.keyIndex.keys.size());
    for (const KeyEntry& entry : corpus.keyIndex.keys) {
        const std::string nfc = nfcText(entry.key);
        keyForms.push_back({foldedForm(nfc), strictForm(nfc)});
    }
    auto greekBlocks = readBlocks<SourceBlock>(corpus.variantName(false));
    auto czechBlocks = readBlocks<SourceBlock>(corpus.variantName(true));
    SourceBlock noBlock;
    const auto blockOf = [&noBlock](std::vector<SourceBlock>& blocks, const std::vector<Fragment>& list,
                                    std::size_t position) -> SourceBlock& {
        // Block and fragment belong together only if place and name agree; otherwise the fragment
        // gets the empty block and so no lines in the index.
        return position < blocks.size() && blocks[position].name == list[position].name ? blocks[position]
                                                                                        : noBlock;
    };
    // Room for every line and every form at once.
    std::size_t lineCount = 0;
    // Also adds to lineCount, so both calls must come before searchLines is reserved. The extra
    // byte is for each line's "\n".
    const auto bytesOf = [&lineCount](const std::vector<SourceBlock>& blocks) {
        std::size_t bytes = 0;
        for (const SourceBlock& block : blocks) {
            for (const auto* section : {&block.prelude, &block.lines}) {
                lineCount += section->size();
                for (const SourceBlock::Line& line : *section)
                    bytes += line.text.size() + 1;
            }
        }
        return bytes;
    };
    const std::size_t greekBytes = bytesOf(greekBlocks);
    const std::size_t czechBytes = bytesOf(czechBlocks);
    searchLines.reserve(lineCount);
    for (Form* form : {&greekLoose, &greekStrict, &greekLatin})
        form->text.reserve(greekBytes);
    for (Form* form : {&czechLoose, &czechStrict})
        form->text.reserve(czechBytes);

    // emplace keeps the first place of a name, so later Czech fragments of that name are not
    // indexed.
    std::unordered_map<std::string, std::size_t> firstCzech;
    for (std::size_t n = 0; n < corpus.czech.size(); ++n)
        firstCzech.emplace(corpus.czech[n].name, n);
    std::unordered_set<std::string> greekNames;
    // The order of the addLines calls sets the line ids and so the order of the hits. Greek A, B
    // and Czech B, C, A give A Greek, A Czech, B Greek, B Czech, C Czech.
    for (std::size_t n = 0; n < corpus.greek.size(); ++n) {
        const Fragment& greek = corpus.greek[n];
        if (!greekNames.insert(greek.name).second)
            continue;
        addLines(greek, false, blockOf(greekBlocks, corpus.greek, n));
        const auto czech = firstCzech.find(greek.name);
        if (czech != firstCzech.end())
            addLines(corpus.czech[czech->second], true, blockOf(czechBlocks, corpus.czech, czech->second));
    }
    // Czech fragments without a Greek one come last, in their own order.
    for (std::size_t n = 0; n < corpus.czech.size(); ++n) {
        const Fragment& czech = corpus.czech[n];
        if (!greekNames.count(czech.name) && firstCzech[czech.name] == n)
            addLines(czech, true, blockOf(czechBlocks, corpus.czech, n));
    }
}

// Pairs lines and tokens by order alone: the nth line of a section takes the tokens up to the nth
// line end. The texts are moved out of block, so a block can be added only once.
void SearchIndex::addLines(const Fragment& fragment, bool czech, SourceBlock& block) {
    const auto addSection = [&](std::vector<SourceBlock::Line>& source, const TokenList& tokens,
                                const char* labelPrefix) {
        auto token = tokens.begin();
        for (SourceBlock::Line& line : source) {
            SearchLine searchLine;
            searchLine.fragment = &fragment;
            searchLine.czech = czech;
            searchLine.label = labelPrefix + intToUtf8(line.label);
            searchLine.text = std::move(line.text);
            // The tokens of a source line end with its line-end token.
            const auto end = std::find_if(token, tokens.end(), isLineEnd);
            // endToken is the line-end token itself, just outside the range. If none is left,
            // token stays put and the later lines of the section get no tokens either.
            if (end != tokens.end()) {
                searchLine.firstToken = &*token;
                searchLine.endToken = &*end;
                token = end + 1;
            }
            // The place this line takes at the push_back below; nothing else may be added to
            // searchLines in between.
            const std::size_t id = searchLines.size();
            for (const Token* t = searchLine.firstToken; t != searchLine.endToken; ++t) {
                if (t->key < 0 || static_cast<std::size_t>(t->key) >= keyLines.size())
                    continue;
                auto& holders = keyLines[static_cast<std::size_t>(t->key)];
                // Ids only grow, so if this line is already listed for the key it is the last
                // entry.
                if (holders.empty() || holders.back() != id)
                    holders.push_back(static_cast<std::uint32_t>(id));
            }
            std::string converted;
            // nfc may be a view of searchLine.text itself, so the line may be moved away only
            // after the forms are built.
            const std::string_view nfc = isNfc(searchLine.text)
                                             ? std::string_view(searchLine.text)
                                             : std::string_view(converted = nfcText(searchLine.text));
            if (czech) {
                czechLoose.add(appendFoldedForm, nfc, id);
                czechStrict.add(appendStrictForm, nfc, id);
            } else {
                greekLoose.add(appendFoldedForm, nfc, id);
                greekStrict.add(appendStrictForm, nfc, id);
                greekLatin.add(appendTransliteration, nfc, id);
            }
            searchLines.push_back(std::move(searchLine));
        }
    };
    addSection(block.prelude, fragment.prelude, "p");
    addSection(block.lines, fragment.lines, "");
}

// A key matches if it contains the query anywhere. Tokens without a key pass -1 and match nothing.
bool SearchIndex::keyMatches(const SearchQuery& query, int key) const {
    if (key < 0 || static_cast<std::size_t>(key) >= keyForms.size())
        return false;
    const auto& [loose, exact] = keyForms[static_cast<std::size_t>(key)];
    return query.strict ? exact.find(query.exact) != std::string::npos
                        : loose.find(query.loose) != std::string::npos;
}

std::vector<std::size_t> SearchIndex::find(const SearchQuery& query) const {
    std::vector<std::size_t> hits;
    if (query.empty)
        return hits;
    // A Greek query looks in the Greek lines only. Any other looks in the Czech lines and the keys
    // and, unless strict, in the transliterated Greek. matchIn makes the same choices, so the two
    // must change together.
    if (query.greek) {
        (query.strict ? greekStrict : greekLoose).collect(query.strict ? query.exact : query.loose, hits);
    } else {
        (query.strict ? czechStrict : czechLoose).collect(query.strict ? query.exact : query.loose, hits);
        if (!query.strict)
            greekLatin.collect(query.loose, hits);
        for (std::size_t k = 0; k < keyLines.size(); ++k) {
            if (keyMatches(query, static_cast<int>(k)))
                hits.insert(hits.end(), keyLines[k].begin(), keyLines[k].end());
        }
    }
    // A line can be hit by its text and by several keys: 7, 2, 7 becomes 2, 7.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

// Collects ranges in the whole line first and then cuts them up by token. An empty query or an
// unknown id gives a match with nothing filled in.
LineMatch SearchIndex::matchIn(const SearchQuery& query, std::size_t lineId) const {
    LineMatch match;
    if (query.empty || lineId >= searchLines.size())
        return match;
    const SearchLine& line = searchLines[lineId];
    const std::string nfc = nfcText(line.text);
    match.text = utf8ToQString(nfc);

    std::vector<std::pair<int, int>> ranges;
    const auto addMatches = [&](std::string (*formOf)(std::string_view, SourceMap*),
                                const std::string& needle) {
        SourceMap map;
        const std::string form = formOf(nfc, &map);
        // Unlike collect, this goes on right after each match, so that repeated occurrences in the
        // line are marked too.
        forEachOccurrence(form, needle, [&](std::size_t position) {
            ranges.push_back(sourceRange(match.text, map, position, needle.size()));
            return position + needle.size();
        });
    };
    if (query.greek && !line.czech)
        addMatches(query.strict ? strictForm : foldedForm, query.strict ? query.exact : query.loose);
    if (!query.greek && line.czech)
        addMatches(query.strict ? strictForm : foldedForm, query.strict ? query.exact : query.loose);
    if (!query.greek && !line.czech && !query.strict)
        addMatches(transliteration, query.loose);

    // Each token's place in the text: tokens follow each other in it, apart from spaces.
    struct Span {
        const Token* token;
        int from;
        int to;
    };
    std::vector<Span> spans;
    // Looking onward from the last token found keeps repeated words apart: in "te te" the first
    // takes 0 to 2, the second 3 to 5. A token that is not found is left out and cursor stays.
    int cursor = 0;
    for (const Token* t = line.firstToken; t != line.endToken; ++t) {
        const QString text = utf8ToQString(nfcText(searchableToken(*t)));
        const int at = text.isEmpty() ? -1 : static_cast<int>(match.text.indexOf(text, cursor));
        if (at < 0)
            continue;
        spans.push_back({t, at, at + static_cast<int>(text.size())});
        cursor = spans.back().to;
        // A matching key marks its whole word, even where the text does not hold the query.
        if (!query.greek && keyMatches(query, t->key))
            ranges.push_back({spans.back().from, spans.back().to});
    }
    match.ranges = mergedRanges(std::move(ranges));

    for (const Span& span : spans) {
        const Token& token = *span.token;
        const QString shown = ucs4ToQString(token.text()).replace(QLatin1Char('_'), QLatin1Char(' '));
        // Parts of a word map onto the view only where it shows the word as the search saw it,
        // letter for letter (NFC may only have replaced single code points, as oxia by tonos).
        const bool sameAsShown = utf8ToQString(searchableToken(token)) == shown &&
                                 shown.normalized(QString::NormalizationForm_C).size() == shown.size();
        for (const auto& range : match.ranges) {
            // The overlap, counted from the token's start: token 4 to 9 and range 6 to 12 give 2
            // to 5.
            const int from = std::max(range.first, span.from);
            const int to = std::min(range.second, span.to);
            if (from >= to)
                continue;
            if (!sameAsShown) {
                // One mark over the whole token serves for all ranges, hence the break. "a|b" is
                // an example: it was searched as "ab", so places within it differ.
                match.tokens.push_back({token.number, 0, static_cast<int>(shown.size()), true});
                break;
            }
            match.tokens.push_back({token.number, from - span.from, to - span.from, false});
        }
    }
    return match;
}

// Fields are separated by tabs; the text is the searchable one, not converted to NFC.
std::string hitLine(const SearchLine& line) {
    std::string text = line.fragment->name;
    text += line.czech ? "\tcz\t" : "\tgr\t";
    text += line.label;
    text += '\t';
    text += line.text;
    text += '\n';
    return text;
}

int searchCorpus(const Corpus& corpus, const std::string& query, std::ostream& out) {
    const SearchQuery searched(query);
    // Tested before the index is built, which would read both texts again.
    if (searched.isEmpty()) {
        errStream << "skarnavoli: --search needs a query with something besides spaces\n";
        return 2;
    }
    const SearchIndex index(corpus);
    const std::vector<std::size_t> hits = index.find(searched);
    std::string text;
    for (const std::size_t hit : hits)
        text += hitLine(index.lines()[hit]);
    out << text;
    out.flush();
    return hits.empty() ? 1 : 0;
}
