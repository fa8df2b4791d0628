// Placeholder until the fragment view is written.
#include "WFragment.h"

// Constructs a text edit that stores its key index by reference, without copying it; filtered
// events are handed on to QTextEdit, whose answer is returned.
WFragment::WFragment(const KeyIndex& keys, QWidget* parent) : QTextEdit(parent), keyIndex(keys) {}
WFragment::~WFragment() = default;
void WFragment::showFragment(const Fragment&, bool) {}
void WFragment::appendToken(const Token&) {}
void WFragment::setAnchor(bool, const std::string*) {}
bool WFragment::eventFilter(QObject* watched, QEvent* event) { return QTextEdit::eventFilter(watched, event); }
void WFragment::textFamily(QString) {}
void WFragment::textSize(QString) {}
void WFragment::textBold(bool) {}
