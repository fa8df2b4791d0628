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

void appendSection(std::string& out, const TokenList& tokens, const KeyIndex& keys) {
    // Every source line ends with a line end; a section cut short still ends its line.
    if (!appendEditionText(out, tokens.data(), tokens.data() + tokens.size(), keys, "\n"))
        out += '\n';
}

} // namespace

bool isShownWord(std::string_view shown) {
    return !shown.empty() && shown != "\n" && !closesOrPunctuates(shown) && !opens(shown);
}

bool isOpening(std::string_view shown) {
    return opens(shown);
}

bool isClosing(std::string_view shown) {
    return closesOrPunctuates(shown);
}

std::string shownTokenText(const Token& token, const KeyIndex& keys) {
    const KeyEntry* entry = token.keyEntry(keys);
    const std::string text = replaceChar(ucs4ToUtf8(token.text()), '_', ' ');
    return replaceAll(text, "|", "<" + (entry ? entry->key : std::string()) + ">");
}

bool appendEditionText(std::string& out, const Token* first, const Token* last, const KeyIndex& keys,
                       std::string_view lineEnd) {
    bool lineStart = true;
    bool afterOpening = false;
    for (const Token* token = first; token != last; ++token) {
        const std::string text = shownTokenText(*token, keys);
        if (isLineEnd(text)) {
            out += lineEnd;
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
    return lineStart;
}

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
