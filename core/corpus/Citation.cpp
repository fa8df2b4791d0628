#include "Citation.h"

#include "Fragment.h"

#include <string_view>

namespace {

bool isLineEnd(const std::string& text) {
    return text == "\n";
}

// Tokens that stick to the word before them.
bool closesOrPunctuates(std::string_view text) {
    return text == "]" || text == ")" || text == "." || text == "," || text == ":" || text == ";" ||
           text == "?" || text == "!";
}

// Tokens that the word after them sticks to.
bool opens(std::string_view text) {
    return text == "[" || text == "(";
}

// What the reader sees of a token, without the trailing space the panes add.
std::string shownText(const Token& token, const KeyIndex& keys) {
    const KeyEntry* entry = token.keyEntry(keys);
    const std::string text = replaceChar(ucs4ToUtf8(token.text()), '_', ' ');
    return replaceAll(text, "|", "<" + (entry ? entry->key : std::string()) + ">");
}

void appendSection(std::string& out, const TokenList& tokens, const KeyIndex& keys) {
    bool lineStart = true;
    bool afterOpening = false;
    for (const Token& token : tokens) {
        const std::string text = shownText(token, keys);
        if (isLineEnd(text)) {
            out += '\n';
            lineStart = true;
            afterOpening = false;
            continue;
        }
        if (text.empty())
            continue;
        if (!lineStart && !afterOpening && !closesOrPunctuates(text))
            out += ' ';
        out += text;
        lineStart = false;
        afterOpening = opens(text);
    }
    // Every source line ends with a line end; a section cut short still ends its line.
    if (!lineStart)
        out += '\n';
}

} // namespace

std::string citationText(const Fragment& fragment, const KeyIndex& keys, bool withRefs) {
    std::string out = fragment.name + ", " + ucs4ToUtf8(trim(fragment.note, "()")) + "\n";
    appendSection(out, fragment.prelude, keys);
    appendSection(out, fragment.lines, keys);
    if (withRefs && !fragment.refs.empty()) {
        out += '\n';
        appendSection(out, fragment.refs, keys);
    }
    return out;
}
