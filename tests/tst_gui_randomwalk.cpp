// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A random walk through the window: thousands of actions drawn from everything a reader can
// do, from a fixed seed, on each author's built-in corpus and on a fixture whose Czech text
// lacks a fragment. After every action the window must still show what the reader relies on:
// - the fragment windows are the last listing's fragments (a key listing leaves out the one
//   in the panes), in the variant chosen, or none once a fragment link in one was followed;
// - the log's last line belongs to the last listing or selection (the fragment names in the
//   log are followed too);
// - the search panel lists what the search of the same corpus finds, for hostile queries too;
//   its groups of hits fold and unfold, a click on its hint searches something else, and its
//   export writes what --search prints;
// - the panes name the selected fragment, and the history ends with it;
// - no fragment window lies outside the area that holds it;
// - Copy with Citation is offered exactly where a fragment is shown, and copies its citation;
// - the comparison window shows the fragments added and not closed, at most four, in the order
//   the reader left them, with the keys they have in common in the legend, in order and
//   coloured from the palette.
// - the fragment list highlights the fragment in the panes, whatever showed it; Back and
//   Forward (keys, the mouse's buttons, the View menu) go where the fragments shown lead, and Go
//   to Fragment shows the fragment of each form of its name and nothing for a name of none.
// - the concordance window lists the uses the core finds for the key asked, and its Goes With
//   listing opens the fragments that count both keys.
// - Save Log writes the log as it stands, as plain text or HTML, or says why it cannot;
//   Reload Texts reads the same texts again: the panes, the history and the log stay, the
//   listing closes, and the tool windows are made again showing what they showed.
// What the window should show is worked out from the corpus, loaded a second time, not read
// back from the window. In the sanitizer build any report ends the walk.
//
// Each row prints its seed, and a failure prints it with the command that replays the row:
// SKARNAVOLI_WALK_SEED=<n> walks every row chosen from seed n (without it, a row walks from
// the default seed plus its own offset) and SKARNAVOLI_WALK_ACTIONS=<n> sets the length (per
// author). A walk ends after its actions, or failing, when the window's state allows too few
// of the actions drawn.

#include "corpus/Concordance.h"
#include "corpus/Cooccurrence.h"
#include "corpus/CorpusSource.h"
#include "corpus/KeysInCommon.h"
#include "corpus/Query.h"
#include "corpus/Search.h"
#include "mainwindow/ComparisonColumn.h"
#include "mainwindow/ComparisonWindow.h"
#include "mainwindow/ConcordanceWindow.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "mainwindow/SearchPanel.h"
#include "mainwindow/Skarnavoli.h"
#include "support/NavigationHistory.h"
#include "testsupport.h"
#include "view/DispersionView.h"
#include "view/KeyboardLinks.h"
#include "view/NeighbourhoodView.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace {

const quint32 DefaultSeed = 20261215;
const int DefaultActions = 5000;
const int TrailLength = 15;
// Draws allowed per action before a walk that can hardly act any more is stopped.
const int MaxDrawsPerAction = 50;
const QSize LargestWindow(3000, 2000);

// Sizes a reader may type into the size box, sensible or not.
const QStringList TypedSizes = {
    u"12"_s, u"7.5"_s, u"0"_s, u"-12"_s, u""_s, u"abc"_s, u"12abc"_s, u"1e9"_s, u"1e308"_s,
    u"inf"_s, u"-inf"_s, u"nan"_s, u"0.0001"_s, u"1e-300"_s, u"999999999999"_s, u"12,5"_s,
    u" 14 "_s, u"\u0663\u0663"_s, u"\u0301"_s, QString(10000, u'9'), u"1\u00002"_s,
};

// Queries a reader may type or paste into the search field, hostile ones among them.
QStringList typedQueries() {
    QStringList queries = {
        u"λογος"_s, u"λόγος"_s, u"logos"_s, u"pyr"_s, u"ψυχῆς"_s, u"duše"_s, u"ohni"_s, u"hodos"_s,
        u"a"_s, u"ο"_s, u" "_s, u""_s, u"\u0301"_s, u"\u0301\u0313\u0345"_s, u"B_1"_s, u"{pyr}"_s, u"|"_s,
        u"_"_s, u"\u0001\u0002\t\u007f"_s, u"\u200b\u2028"_s, QString(10000, u'α'), QString(10000, u'a'),
        // The query language, well formed and not, and words near the texts' own.
        u"pyr psyche"_s, u"pyr | hydor psyche"_s, u"logos -psyche"_s, u"\"τῇ ψυχῇ\""_s, u"key:psyche"_s,
        u"=ψυχή"_s, u"^duš"_s, u"ohni$"_s, u"pyr |"_s, u"| pyr"_s, u"\"pyr"_s, u"-"_s, u"key:"_s, u"="_s,
        u"-pyr"_s, u"psyhe"_s, u"λογον"_s, u"psyhe pyr"_s,
    };
    queries << QString(QChar(0xD800)) << QString(QChar(0xDC00)) + u"λ"_s << u"x"_s + QChar(0xDBFF);
    return queries;
}

// Families a reader may type into the family box.
const QStringList TypedFamilies = {
    u"DejaVu Sans"_s, u"GFS Didot"_s, u"No Such Family"_s, u""_s, u"\u0301\u0301"_s,
    QString(10000, u'x'), u"\t\n\r"_s,
};

// The offscreen platform notes every raise, keyboard grab and size hint it cannot carry out;
// thousands of actions would exceed QtTest's limit of warnings, which then silences the
// walk's own figures too.
QtMessageHandler testLogHandler = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(u"This plugin does not support"_s))
        testLogHandler(type, context, message);
}

void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the window must show, worked out from the corpus alone.
struct Expected {
    std::string greekName;      // the selected fragment: the first pane's fragmentName
    bool greekShowsFragment = false;
    std::string czechName;
    bool czechShowsFragment = false;
    QString czechMessage;       // what the second pane says when it shows no fragment
    QStringList windows;        // fragment windows in creation order
    QString lastLogLine;
    int historyCount = 0;
    QString lastHistory;
    bool czech = false;         // the Cz button
    QString lastKey;
    std::string lastGraph;
    QString lastSearchPrefix;   // the last search listing, which Cz runs again
    std::vector<std::string> lastSearchNames;
    QStringList compared;       // the comparison window's columns, left to right
    // The fragments shown, for Back and Forward, and the one of them the panes show.
    std::vector<std::string> trail;
    std::ptrdiff_t trailAt = -1;
};

// A link in a text view and where it is drawn.
struct Link {
    QString target;
    int position = 0;
};

class Walk {
public:
    // dialogs are the window's: the walk answers the save questions through them.
    Walk(const WindowScreen& screen, RecordingDialogs& dialogs, const Corpus& corpus, quint32 seed);

    // Performs one action; returns what it did, or an empty text when the action was not
    // possible in the window's state (nothing to click, a list too small to show an item).
    QString step();
    // The first invariant that does not hold, or an empty text.
    QString brokenInvariant();

    // Actions done and the time they took, by kind.
    QMap<QString, int> counts;
    QMap<QString, qint64> milliseconds;

private:
    using Action = QString (Walk::*)();
    struct Choice {
        int weight;
        const char* name;
        Action run;
    };

    // Oracle: what the window does, from the corpus.
    bool greekHas(const std::string& name) const { return greekNames.count(name) > 0; }
    bool czechHas(const std::string& name) const { return czechNames.count(name) > 0; }
    bool variantHas(const std::string& name) const { return expected.czech ? czechHas(name) : greekHas(name); }
    void expectSelection(const std::string& name);
    void expectKeyListing(const QString& key);
    void expectGraph(const std::string& name);
    // The last search listing, in the variant Cz chooses.
    void expectSearchListing();
    void expectFollowedFromWindow(const QString& name);
    void expectLinkClick(WFragment* view, const QString& target);
    // Back (-1) or Forward (+1): the nearest fragment that way not named as the one shown, by
    // its place in the trail, or -1.
    std::ptrdiff_t stepTarget(int direction) const;
    void expectStep(int direction);

    // The reader's actions.
    QString chooseInFragmentList();
    QString stepThroughFragmentList();
    QString chooseInHistory();
    QString stepThroughHistory();
    QString chooseInKeyList();
    QString clickLinkInPane();
    QString clickBesideLinksInPane();
    QString clickLinkInFragmentWindow();
    QString clickBesideLinksInFragmentWindow();
    QString rightClickText();
    QString clickFragmentNameInLog();
    QString clickBesideLinksInLog();
    QString clickGraph();
    QString toggleCz();
    QString toggleKeys();
    QString toggleBold();
    QString chooseFontFamily();
    QString chooseFontSize();
    QString openPreferences();
    QString openAbout();
    QString launchOtherAuthor();
    QString resizeWindow();
    QString scroll();
    QString pressEscape();
    QString typeInText();
    QString followLinkByKeyboard();
    QString chooseNeighbourByKeyboard();
    QString openNeighbourhood();
    QString clickNeighbour();
    QString hoverNeighbourhood();
    QString changeNeighbourhoodControls();
    QString neighbourhoodBack();
    QString savePicture();
    QString toggleNeighbourhoodKey();
    QString chooseInRanking();
    QString zoomNeighbourhood();
    QString closeNeighbourhood();
    QString openSearch();
    QString typeQuery();
    QString chooseSearchHit();
    QString openSearchHits();
    QString closeSearch();
    QString foldSearchGroup();
    QString clickSearchHint();
    QString exportSearchHits();
    // The hits the panel lists for the query last run, as the core finds them, and whether the
    // list shows as many.
    std::vector<std::size_t> expectedHits() const;
    void checkSearchList(SearchPanel* panel);
    // The hit rows of the panel's list, group after group.
    static QList<QModelIndex> hitRows(const QTreeView* list);
    QString openConcordance();
    QString askConcordance();
    QString changeConcordanceControls();
    QString chooseConcordanceUse();
    QString listKeysTogether();
    QString clickConcordancePlot();
    QString closeConcordance();
    QString saveLog();
    QString reloadTexts();
    QString goBackOrForward();
    QString goToFragment();
    ConcordanceWindow* concordance() const;
    SearchPanel* searchPanel() const;
    QString compareShown();
    QString addToComparisonFromList();
    QString moveOrCloseColumn();
    QString quoteInColumn();
    QString clickKeyInColumn();
    QString hoverLegend();
    QString closeComparison();
    ComparisonWindow* comparison() const { return window.comparison(); }
    // A column's text view at random, or null without a comparison on the screen.
    WFragment* columnView();
    void expectCompared(const QString& name);
    QString brokenComparison() const;
    NeighbourhoodWindow* neighbourhood() const;

    // Helpers.
    int pick(int bound) { return static_cast<int>(random.bounded(bound)); }
    template <typename T> T pickFrom(const QList<T>& items) { return items.at(pick(int(items.size()))); }
    QList<WFragment*> fragmentWindows() const;
    QList<Link> linksOf(QTextEdit* view) const;
    // Brings the link into view and returns a point on it, or (-1, -1) when it cannot be seen.
    QPoint showLink(QTextEdit* view, const Link& link) const;
    QPoint randomPointIn(const QWidget* widget) { return QPoint(pick(std::max(1, widget->width())), pick(std::max(1, widget->height()))); }
    QString clickTextView(WFragment* view, bool onLink);
    QString chooseInPopup(QComboBox* combo, int row);
    QString typeIntoCombo(QComboBox* combo, const QString& text);
    QAction* menuEntry(const QString& text) const { return screen.menuEntry(text); }
    QString authorName() const { return corpus.firstAuthor ? u"Dorvanteus"_s : u"Velmirodan"_s; }

    const WindowScreen screen;
    Skarnavoli& window;
    RecordingDialogs& dialogs;
    const Corpus& corpus;
    QRandomGenerator random;
    std::unordered_set<std::string> greekNames;
    std::unordered_set<std::string> czechNames;
    Expected expected;
    // What an action itself found wrong (the clipboard after Copy with Citation).
    QString actionFault;
    QList<Choice> choices;
    int totalWeight = 0;

    QListWidget* fragmentList = nullptr;
    QListWidget* keyList = nullptr;
    QPointer<WFragment> greekPane;
    QPointer<WFragment> czechPane;
    QTextEdit* log = nullptr;
    QComboBox* history = nullptr;
    QFontComboBox* fontFamily = nullptr;
    QComboBox* fontSize = nullptr;
    // Where pictures are saved.
    QTemporaryDir pictures;
    // The search of the test's own corpus, and the query last run in the panel.
    SearchIndex searchIndex{corpus};
    QString lastQuery;
};

Walk::Walk(const WindowScreen& screen, RecordingDialogs& dialogs, const Corpus& corpus, quint32 seed)
    : screen(screen), window(screen.window), dialogs(dialogs), corpus(corpus), random(seed) {
    for (const Fragment& fragment : corpus.greek)
        greekNames.insert(fragment.name);
    for (const Fragment& fragment : corpus.czech)
        czechNames.insert(fragment.name);

    fragmentList = screen.fragmentList;
    keyList = screen.keyList;
    greekPane = screen.greekPane;
    czechPane = screen.czechPane;
    log = screen.log;
    history = screen.history;
    fontFamily = screen.fontFamily;
    fontSize = screen.fontSize;

    // Listings cost the most (each opens up to a hundred fragment windows, and the font
    // controls and Cz work on all of them), so they are drawn less often than a reader
    // would make them.
    choices = {
        {14, "choose in the fragment list", &Walk::chooseInFragmentList},
        {6, "step through the fragment list", &Walk::stepThroughFragmentList},
        {6, "choose in the history", &Walk::chooseInHistory},
        {3, "step through the history", &Walk::stepThroughHistory},
        {2, "choose in the key list", &Walk::chooseInKeyList},
        {3, "click a link in a pane", &Walk::clickLinkInPane},
        {6, "click beside the links in a pane", &Walk::clickBesideLinksInPane},
        {4, "click a link in a fragment window", &Walk::clickLinkInFragmentWindow},
        {5, "click beside the links in a fragment window", &Walk::clickBesideLinksInFragmentWindow},
        {3, "right-click a text", &Walk::rightClickText},
        {3, "click a fragment name in the log", &Walk::clickFragmentNameInLog},
        {2, "click beside the links in the log", &Walk::clickBesideLinksInLog},
        {1, "Graph", &Walk::clickGraph},
        {1, "Cz", &Walk::toggleCz},
        {2, "Keys", &Walk::toggleKeys},
        {1, "B", &Walk::toggleBold},
        {2, "font family", &Walk::chooseFontFamily},
        {3, "font size", &Walk::chooseFontSize},
        {4, "Preferences", &Walk::openPreferences},
        {1, "About", &Walk::openAbout},
        {1, "launch the other author", &Walk::launchOtherAuthor},
        {4, "resize", &Walk::resizeWindow},
        {12, "scroll", &Walk::scroll},
        {6, "Esc", &Walk::pressEscape},
        {6, "keys in a text", &Walk::typeInText},
        {3, "follow a link with Tab and Enter", &Walk::followLinkByKeyboard},
        {1, "open the neighbourhood", &Walk::openNeighbourhood},
        {4, "click a neighbour", &Walk::clickNeighbour},
        {2, "choose a neighbour with the keys", &Walk::chooseNeighbourByKeyboard},
        {3, "hover in the neighbourhood", &Walk::hoverNeighbourhood},
        {2, "neighbourhood controls", &Walk::changeNeighbourhoodControls},
        {2, "neighbourhood Back", &Walk::neighbourhoodBack},
        {1, "save the picture", &Walk::savePicture},
        {2, "leave a neighbourhood key out or in", &Walk::toggleNeighbourhoodKey},
        {2, "choose in the neighbourhood ranking", &Walk::chooseInRanking},
        {2, "zoom the neighbourhood", &Walk::zoomNeighbourhood},
        {1, "close the neighbourhood", &Walk::closeNeighbourhood},
        {1, "open the search", &Walk::openSearch},
        {4, "search", &Walk::typeQuery},
        {3, "choose a search hit", &Walk::chooseSearchHit},
        {1, "open the hits as fragment windows", &Walk::openSearchHits},
        {1, "close the search", &Walk::closeSearch},
        {2, "fold or unfold a group of hits", &Walk::foldSearchGroup},
        {2, "click a search hint", &Walk::clickSearchHint},
        {1, "export the hits", &Walk::exportSearchHits},
        {2, "compare the fragment shown", &Walk::compareShown},
        {2, "add to the comparison from the list", &Walk::addToComparisonFromList},
        {2, "move or close a column", &Walk::moveOrCloseColumn},
        {2, "quote in a column", &Walk::quoteInColumn},
        {1, "click a key in a column", &Walk::clickKeyInColumn},
        {2, "hover the legend", &Walk::hoverLegend},
        {1, "close the comparison", &Walk::closeComparison},
        {1, "open the concordance", &Walk::openConcordance},
        {3, "ask the concordance for a key", &Walk::askConcordance},
        {2, "concordance controls", &Walk::changeConcordanceControls},
        {2, "choose a use in the concordance", &Walk::chooseConcordanceUse},
        {1, "list the fragments of two keys", &Walk::listKeysTogether},
        {2, "click the dispersion plot", &Walk::clickConcordancePlot},
        {1, "close the concordance", &Walk::closeConcordance},
        {1, "save the log", &Walk::saveLog},
        {1, "reload the texts", &Walk::reloadTexts},
        {6, "Back or Forward", &Walk::goBackOrForward},
        {3, "Go to Fragment", &Walk::goToFragment},
    };
    for (const Choice& choice : choices)
        totalWeight += choice.weight;
}

// ---------------------------------------------------------------------------------------
// The oracle

void Walk::expectSelection(const std::string& name) {
    if (name.empty() || !greekHas(name))
        return;
    expected.greekName = name;
    expected.greekShowsFragment = true;
    // Back and Forward: a fragment other than the one shown drops the fragments ahead.
    std::vector<std::string>& trail = expected.trail;
    if (expected.trailAt < 0 || trail[static_cast<std::size_t>(expected.trailAt)] != name) {
        trail.resize(static_cast<std::size_t>(expected.trailAt + 1));
        trail.push_back(name);
        if (trail.size() > NavigationHistory::MostPlaces)
            trail.erase(trail.begin());
        expected.trailAt = static_cast<std::ptrdiff_t>(trail.size()) - 1;
    }
    // Without a translation the second pane says so; the history and the log stay as they were.
    if (!czechHas(name)) {
        expected.czechShowsFragment = false;
        expected.czechMessage = u"No translation of "_s + QString::fromStdString(name) + u'.';
        return;
    }
    expected.czechName = name;
    expected.czechShowsFragment = true;
    expected.czechMessage.clear();
    ++expected.historyCount;
    expected.lastHistory = QString::fromStdString(name);
    expected.lastLogLine = u"Fragment: "_s + QString::fromStdString(name);
}

std::ptrdiff_t Walk::stepTarget(int direction) const {
    if (expected.trailAt < 0)
        return -1;
    const std::string& here = expected.trail[static_cast<std::size_t>(expected.trailAt)];
    for (std::ptrdiff_t at = expected.trailAt + direction;
         at >= 0 && at < static_cast<std::ptrdiff_t>(expected.trail.size()); at += direction)
        if (expected.trail[static_cast<std::size_t>(at)] != here)
            return at;
    return -1;
}

void Walk::expectStep(int direction) {
    const std::ptrdiff_t target = stepTarget(direction);
    if (target < 0)
        return;
    expected.trailAt = target;
    expectSelection(expected.trail[static_cast<std::size_t>(target)]);
}

void Walk::expectKeyListing(const QString& key) {
    if (key.isEmpty())
        return;
    expected.lastKey = key;
    expected.lastGraph.clear();
    expected.lastSearchNames.clear();
    std::set<std::string> names;
    corpus.keyIndex.collectFragments(qstringToUtf8(key), corpus.greek, names);
    QString line = u"Key: "_s + key + u". Fragments: "_s;
    expected.windows.clear();
    for (const std::string& name : names) {
        line += QString::fromStdString(name) + u' ';
        if (name != expected.greekName && variantHas(name))
            expected.windows << QString::fromStdString(name);
    }
    expected.lastLogLine = line;
}

void Walk::expectSearchListing() {
    QString line = expected.lastSearchPrefix;
    expected.windows.clear();
    for (const std::string& name : expected.lastSearchNames) {
        line += QString::fromStdString(name) + u' ';
        if (name != expected.greekName && variantHas(name))
            expected.windows << QString::fromStdString(name);
    }
    expected.lastLogLine = line;
}

void Walk::expectGraph(const std::string& name) {
    // Nothing selected, or a name that is no fragment: the graph view changes nothing.
    if (name.empty() || !greekHas(name))
        return;
    NeighbourWeights weights;
    corpus.fragment(false, name)->collectNeighbours(corpus, weights);
    QString line = QString::fromStdString(name) + u" -> "_s;
    expected.windows.clear();
    for (const auto& [neighbour, weight] : weights) {
        line += QString::fromStdString(neighbour) + u'(' + QString::number(weight) + u"), "_s;
        if (variantHas(neighbour))
            expected.windows << QString::fromStdString(neighbour);
    }
    expected.lastLogLine = line;
}

void Walk::expectFollowedFromWindow(const QString& name) {
    expectSelection(qstringToUtf8(name));
    expected.windows.clear();
}

void Walk::expectLinkClick(WFragment* view, const QString& target) {
    // The panes take every link as a key; a fragment window follows fragment names.
    if (view != greekPane && view != czechPane && target.startsWith(u"B_"_s))
        expectFollowedFromWindow(target);
    else
        expectKeyListing(target);
}

QString Walk::brokenInvariant() {
    if (!actionFault.isEmpty())
        return actionFault;
    flushDeletions();
    QStringList shown;
    const QList<WFragment*> windows = fragmentWindows();
    for (const WFragment* view : windows)
        shown << QString::fromStdString(view->fragmentName);
    if (shown != expected.windows)
        return u"fragment windows [%1], expected [%2]"_s.arg(shown.join(u' '), expected.windows.join(u' '));

    for (const WFragment* view : windows) {
        const QWidget* area = view->parentWidget();
        // Windows placed on the main window itself have no canvas that could hold them.
        if (area != &window && !area->rect().contains(view->geometry()))
            return u"fragment window %1 at (%2, %3) %4 x %5 lies outside its area of %6 x %7"_s
                .arg(QString::fromStdString(view->fragmentName))
                .arg(view->x()).arg(view->y()).arg(view->width()).arg(view->height())
                .arg(area->width()).arg(area->height());
    }

    if (greekPane->fragmentName != expected.greekName)
        return u"the first pane names %1, expected %2"_s.arg(QString::fromStdString(greekPane->fragmentName),
                                                            QString::fromStdString(expected.greekName));
    const auto footer = [](const std::string& name) { return u'(' + QString::fromStdString(name) + u", "_s; };
    if (expected.greekShowsFragment && !greekPane->toPlainText().contains(footer(expected.greekName)))
        return u"the first pane does not show the footer of %1"_s.arg(QString::fromStdString(expected.greekName));
    if (expected.czechShowsFragment &&
        (czechPane->fragmentName != expected.czechName || !czechPane->toPlainText().contains(footer(expected.czechName))))
        return u"the second pane shows %1, expected %2"_s.arg(QString::fromStdString(czechPane->fragmentName),
                                                             QString::fromStdString(expected.czechName));
    if (!expected.czechShowsFragment && !expected.czechMessage.isEmpty() &&
        czechPane->toPlainText() != expected.czechMessage)
        return u"the second pane says \"%1\", expected \"%2\""_s.arg(czechPane->toPlainText().left(100),
                                                                   expected.czechMessage);

    // The neighbourhood window follows the panes.
    if (const NeighbourhoodWindow* picture = neighbourhood(); picture && picture->isVisible() &&
                                                               picture->fragmentName() != expected.greekName)
        return u"the neighbourhood shows %1, the panes %2"_s.arg(QString::fromStdString(picture->fragmentName()),
                                                                QString::fromStdString(expected.greekName));

    if (const QString broken = brokenComparison(); !broken.isEmpty())
        return broken;

    QString lastLine;
    for (QTextBlock block = log->document()->lastBlock(); block.isValid(); block = block.previous())
        if (!block.text().isEmpty()) {
            lastLine = block.text();
            break;
        }
    if (lastLine != expected.lastLogLine)
        return u"the log ends with \"%1\", expected \"%2\""_s.arg(lastLine.left(300), expected.lastLogLine.left(300));

    // The list highlights the fragment in the panes, and that alone.
    if (!expected.greekName.empty()) {
        const QListWidgetItem* current = fragmentList->currentItem();
        const QString name = QString::fromStdString(expected.greekName);
        if (!current || current->text() != name || !current->isSelected() ||
            fragmentList->selectedItems().size() != 1)
            return u"the fragment list highlights %1, the panes show %2"_s.arg(
                current && current->isSelected() ? current->text() : u"nothing"_s, name);
    }

    if (history->count() != expected.historyCount ||
        (expected.historyCount > 0 && history->itemText(history->count() - 1) != expected.lastHistory))
        return u"the history holds %1 entries ending with %2, expected %3 ending with %4"_s
            .arg(history->count())
            .arg(history->itemText(history->count() - 1))
            .arg(expected.historyCount)
            .arg(expected.lastHistory);
    return QString();
}

// ---------------------------------------------------------------------------------------
// Helpers

QList<WFragment*> Walk::fragmentWindows() const {
    QList<WFragment*> windows;
    // The comparison window's texts are the main window's children too, but in a window of
    // their own.
    for (WFragment* view : window.findChildren<WFragment*>())
        if (view != greekPane && view != czechPane && view->window() == &window)
            windows << view;
    return windows;
}

QList<Link> Walk::linksOf(QTextEdit* view) const {
    QList<Link> links;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links.append({it.fragment().charFormat().anchorHref(), it.fragment().position()});
    return links;
}

QPoint Walk::showLink(QTextEdit* view, const Link& link) const {
    QTextCursor cursor(view->document());
    cursor.setPosition(link.position);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    const QRect before = view->cursorRect(cursor);
    cursor.setPosition(link.position + 1);
    const QRect after = view->cursorRect(cursor);
    const int right = after.top() == before.top() ? after.left() : before.left() + 2;
    const QPoint point((before.left() + right) / 2, before.center().y());
    if (!view->viewport()->rect().contains(point) || view->anchorAt(point) != link.target)
        return QPoint(-1, -1);
    return point;
}

QString Walk::clickTextView(WFragment* view, bool onLink) {
    QPoint point;
    if (onLink) {
        const QList<Link> links = linksOf(view);
        if (links.isEmpty())
            return QString();
        point = showLink(view, pickFrom(links));
        if (point.x() < 0)
            return QString();
    } else {
        point = randomPointIn(view->viewport());
    }
    // The reader clicked what lies under the mouse, a link or nothing.
    QString target = view->anchorAt(point);
    QString done = u"click on \"%1\" in %2"_s.arg(target, QString::fromStdString(view->fragmentName));
    const QPoint onWindow = view->viewport()->mapTo(&window, point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    expectLinkClick(view, target);
    if (pick(8) != 0)
        return done;

    // A double click: between its two presses the event loop runs, so the second one lands
    // on whatever the first one left at that place, a new fragment window or nothing.
    QCoreApplication::processEvents();
    flushDeletions();
    WFragment* under = nullptr;
    QList<WFragment*> views{greekPane, czechPane};
    views << fragmentWindows();
    for (WFragment* candidate : views)
        if (candidate->isVisible() &&
            candidate->viewport()->rect().contains(candidate->viewport()->mapFrom(&window, onWindow)))
            under = candidate;
    if (!under)
        return done + u", then a click on nothing"_s;
    point = under->viewport()->mapFrom(&window, onWindow);
    target = under->anchorAt(point);
    QTest::mouseClick(under->viewport(), Qt::LeftButton, {}, point);
    expectLinkClick(under, target);
    return done + u", then on \"%1\" in %2"_s.arg(target, QString::fromStdString(under->fragmentName));
}

QString Walk::chooseInPopup(QComboBox* combo, int row) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(combo->model()->index(row, combo->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    if (combo->view()->isVisible())
        combo->hidePopup();
    return combo->itemText(row);
}

QString Walk::typeIntoCombo(QComboBox* combo, const QString& text) {
    combo->lineEdit()->setFocus();
    combo->lineEdit()->selectAll();
    // Pasted rather than typed: a key event per character of a long text costs minutes.
    combo->lineEdit()->insert(text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    return text.size() > 40 ? u"%1 characters"_s.arg(text.size()) : u'"' + text + u'"';
}

// ---------------------------------------------------------------------------------------
// The reader's actions

QString Walk::step() {
    int draw = pick(totalWeight);
    for (const Choice& choice : choices) {
        draw -= choice.weight;
        if (draw >= 0)
            continue;
        QElapsedTimer clock;
        clock.start();
        const QString done = (this->*choice.run)();
        if (done.isNull())
            return QString();
        // Resizes, relayouts and paints happen as the event loop would do them.
        QCoreApplication::processEvents();
        ++counts[QString::fromLatin1(choice.name)];
        milliseconds[QString::fromLatin1(choice.name)] += clock.elapsed();
        return QString::fromLatin1(choice.name) + u": "_s + done;
    }
    return QString();
}

QString Walk::chooseInFragmentList() {
    if (fragmentList->count() == 0)
        return QString();
    QListWidgetItem* item = fragmentList->item(pick(fragmentList->count()));
    fragmentList->scrollToItem(item);
    const QPoint point = fragmentList->visualItemRect(item).center();
    if (!fragmentList->viewport()->rect().contains(point))
        return QString();
    // The row highlighted already shows its fragment again.
    QTest::mouseClick(fragmentList->viewport(), Qt::LeftButton, {}, point);
    expectSelection(qstringToUtf8(item->text()));
    return item->text();
}

QString Walk::stepThroughFragmentList() {
    static const QList<Qt::Key> keys = {Qt::Key_Down, Qt::Key_Up,       Qt::Key_Home,
                                        Qt::Key_End,  Qt::Key_PageDown, Qt::Key_Return};
    const Qt::Key key = pickFrom(keys);
    const QList<QListWidgetItem*> before = fragmentList->selectedItems();
    fragmentList->setFocus();
    QTest::keyClick(fragmentList, key);
    // The list moves its selection as the toolkit does; the window follows the new one. Enter
    // shows the highlighted fragment again.
    if ((fragmentList->selectedItems() != before || key == Qt::Key_Return) && fragmentList->currentItem())
        expectSelection(qstringToUtf8(fragmentList->currentItem()->text()));
    return QKeySequence(key).toString();
}

QString Walk::chooseInHistory() {
    if (history->count() == 0)
        return QString();
    const QString text = chooseInPopup(history, pick(history->count()));
    expectSelection(qstringToUtf8(text));
    return text;
}

QString Walk::stepThroughHistory() {
    if (history->count() == 0)
        return QString();
    const int before = history->currentIndex();
    const Qt::Key key = pick(2) ? Qt::Key_Up : Qt::Key_Down;
    history->setFocus();
    QTest::keyClick(history, key);
    if (history->currentIndex() != before)
        expectSelection(qstringToUtf8(history->currentText()));
    return QKeySequence(key).toString();
}

QString Walk::chooseInKeyList() {
    if (!keyList->isVisible() || keyList->count() == 0)
        return QString();
    QListWidgetItem* item = keyList->item(pick(keyList->count()));
    keyList->scrollToItem(item);
    const QPoint point = keyList->visualItemRect(item).center();
    if (!keyList->viewport()->rect().contains(point))
        return QString();
    const bool wasSelected = item->isSelected();
    QTest::mouseClick(keyList->viewport(), Qt::LeftButton, {}, point);
    if (!wasSelected)
        expectKeyListing(item->text());
    return item->text();
}

QString Walk::clickLinkInPane() {
    return clickTextView(pick(2) ? greekPane : czechPane, true);
}

QString Walk::clickBesideLinksInPane() {
    return clickTextView(pick(2) ? greekPane : czechPane, false);
}

QString Walk::clickLinkInFragmentWindow() {
    const QList<WFragment*> windows = fragmentWindows();
    return windows.isEmpty() ? QString() : clickTextView(pickFrom(windows), true);
}

QString Walk::clickBesideLinksInFragmentWindow() {
    const QList<WFragment*> windows = fragmentWindows();
    return windows.isEmpty() ? QString() : clickTextView(pickFrom(windows), false);
}

QString Walk::rightClickText() {
    QList<QTextEdit*> views{greekPane, czechPane, log};
    for (WFragment* view : fragmentWindows())
        views << view;
    QTextEdit* view = pickFrom(views);
    // The fragment whose citation the view offers, if any.
    std::string cited;
    if (auto* fragmentView = qobject_cast<WFragment*>(view)) {
        if (view == greekPane)
            cited = expected.greekShowsFragment ? expected.greekName : std::string();
        else if (view == czechPane)
            cited = expected.czechShowsFragment ? expected.czechName : std::string();
        else
            cited = fragmentView->fragmentName;
    }
    const bool cite = pick(2) == 0;
    QGuiApplication::clipboard()->setText(u"nothing copied"_s);
    // The context menu runs its own event loop: it is read and closed as soon as it shows.
    QString menuSeen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuSeen = u"context menu"_s;
        for (QAction* action : menu->actions())
            if (action->text() == u"Copy with Citation"_s) {
                if (action->isEnabled() != !cited.empty())
                    actionFault = u"Copy with Citation is %1 in a view that shows %2"_s.arg(
                        action->isEnabled() ? u"enabled"_s : u"disabled"_s,
                        cited.empty() ? u"no fragment"_s : QString::fromStdString(cited));
                if (cite && action->isEnabled()) {
                    action->trigger();
                    menuSeen = u"Copy with Citation"_s;
                }
            }
        menu->close();
    });
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, randomPointIn(view->viewport()));
    QCoreApplication::processEvents();
    if (menuSeen == u"Copy with Citation"_s) {
        // The first line names the author, the fragment and its note.
        const QString copied = QGuiApplication::clipboard()->text();
        const QString heading = authorName() + u", "_s + QString::fromStdString(cited);
        if (!copied.startsWith(heading + u'\n') && !copied.startsWith(heading + u" ("_s))
            actionFault = u"Copy with Citation in %1 copied \"%2\""_s.arg(QString::fromStdString(cited),
                                                                           copied.left(100));
    }
    return menuSeen.isEmpty() ? u"no context menu"_s : menuSeen;
}

QString Walk::clickFragmentNameInLog() {
    const QList<Link> links = linksOf(log);
    if (links.isEmpty())
        return QString();
    const QPoint point = showLink(log, pickFrom(links));
    if (point.x() < 0)
        return QString();
    const QString target = log->anchorAt(point);
    QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, point);
    expectSelection(qstringToUtf8(target));
    return target;
}

QString Walk::clickBesideLinksInLog() {
    const QPoint point = randomPointIn(log->viewport());
    const QString target = log->anchorAt(point);
    QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, point);
    expectSelection(qstringToUtf8(target));
    return target.isEmpty() ? u"on text"_s : target;
}

QString Walk::clickGraph() {
    QTest::mouseClick(screen.button(u"Graph"_s), Qt::LeftButton);
    expected.lastGraph = expected.greekName;
    expected.lastKey.clear();
    expected.lastSearchNames.clear();
    expectGraph(expected.lastGraph);
    return QString::fromStdString(expected.greekName);
}

QString Walk::toggleCz() {
    QTest::mouseClick(screen.button(u"Cz"_s), Qt::LeftButton);
    expected.czech = !expected.czech;
    // The last listing runs again in the other variant.
    if (!expected.lastGraph.empty())
        expectGraph(expected.lastGraph);
    else if (!expected.lastKey.isEmpty())
        expectKeyListing(expected.lastKey);
    else if (!expected.lastSearchNames.empty())
        expectSearchListing();
    return expected.czech ? u"on"_s : u"off"_s;
}

QString Walk::toggleKeys() {
    QToolButton* keys = screen.button(u"Keys"_s);
    QTest::mouseClick(keys, Qt::LeftButton);
    return keys->isChecked() ? u"on"_s : u"off"_s;
}

QString Walk::toggleBold() {
    QToolButton* bold = screen.button(u"B"_s);
    QTest::mouseClick(bold, Qt::LeftButton);
    return bold->isChecked() ? u"on"_s : u"off"_s;
}

QString Walk::chooseFontFamily() {
    if (pick(3) == 0)
        return typeIntoCombo(fontFamily, pickFrom(TypedFamilies));
    return chooseInPopup(fontFamily, pick(fontFamily->count()));
}

QString Walk::chooseFontSize() {
    if (pick(2) == 0)
        return typeIntoCombo(fontSize, pickFrom(TypedSizes));
    return chooseInPopup(fontSize, pick(fontSize->count()));
}

QString Walk::openPreferences() {
    menuEntry(u"&Preferences"_s)->trigger();
    expected.greekShowsFragment = false;
    expected.czechShowsFragment = false;
    expected.czechMessage.clear();
    return u"shown"_s;
}

QString Walk::openAbout() {
    menuEntry(u"&About"_s)->trigger();
    return u"shown"_s;
}

QString Walk::launchOtherAuthor() {
    if (pick(2))
        menuEntry(u"&Launch "_s + screen.launchButton()->text() + u" Fragments"_s)->trigger();
    else
        QTest::mouseClick(screen.launchButton(), Qt::LeftButton);
    return u"started"_s;
}

QString Walk::resizeWindow() {
    QSize size;
    switch (pick(4)) {
    case 0:
        size = QSize(1, 1);
        break;
    case 1:
        size = LargestWindow;
        break;
    default:
        size = QSize(1 + pick(LargestWindow.width()), 1 + pick(LargestWindow.height()));
    }
    window.resize(size);
    return u"%1 x %2"_s.arg(size.width()).arg(size.height());
}

QString Walk::scroll() {
    QList<QAbstractScrollArea*> areas{greekPane, czechPane, log, fragmentList, keyList};
    for (WFragment* view : fragmentWindows())
        areas << view;
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>())
        if (!areas.contains(area) && area->isVisible())
            areas << area;
    QAbstractScrollArea* area = pickFrom(areas);
    if (pick(4) == 0) {
        QScrollBar* bar = pick(2) ? area->verticalScrollBar() : area->horizontalScrollBar();
        bar->setValue(bar->minimum() + pick(bar->maximum() - bar->minimum() + 1));
        return u"scroll bar of %1 to %2"_s.arg(area->objectName()).arg(bar->value());
    }
    static const QList<Qt::KeyboardModifiers> modifiers = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                          Qt::ControlModifier};
    const Qt::KeyboardModifiers held = pickFrom(modifiers);
    const int delta = (pick(2) ? 1 : -1) * 120 * (1 + pick(5));
    // Over a scroll area that holds a widget, the wheel turns over that widget.
    QWidget* target = area->viewport();
    if (auto* holder = qobject_cast<QScrollArea*>(area); holder && holder->widget())
        target = holder->widget();
    const QPointF point = randomPointIn(target);
    QWheelEvent wheel(point, target->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton, held,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return u"wheel %1 over %2"_s.arg(delta).arg(area->objectName());
}

QString Walk::pressEscape() {
    if (pick(2)) {
        window.activateWindow();
        QCoreApplication::processEvents();
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &window)
        focus = &window;
    bool closing = false;
    QList<QMetaObject::Connection> watches;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::Key_Escape))
            watches << QObject::connect(action, &QAction::triggered, [&closing] { closing = true; });
    QTest::keyClick(focus, Qt::Key_Escape);
    for (const QMetaObject::Connection& watch : watches)
        QObject::disconnect(watch);
    // Esc closes the fragment windows where the window offers it.
    if (closing)
        expected.windows.clear();
    return closing ? u"closes the fragment windows"_s : u"nothing to close"_s;
}

QString Walk::typeInText() {
    static const QList<QKeySequence> keys = {
        QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_End),
        QKeySequence(Qt::Key_Home), QKeySequence::SelectAll, QKeySequence::Copy,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
    };
    QList<QTextEdit*> views{greekPane, czechPane};
    for (WFragment* view : fragmentWindows())
        views << view;
    QTextEdit* view = pickFrom(views);
    const QKeySequence key = pickFrom(keys);
    view->setFocus();
    QTest::keySequence(view, key);
    return key.toString();
}

QString Walk::followLinkByKeyboard() {
    QList<QTextEdit*> views{greekPane, czechPane, log};
    for (WFragment* view : fragmentWindows())
        views << view;
    QTextEdit* view = pickFrom(views);
    if (!view->isVisible())
        return QString();
    // Entered as Tab or Shift+Tab enters it, then a few more presses the same way.
    const bool forward = pick(2) == 0;
    view->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    const int presses = 1 + pick(4);
    for (int n = 0; n < presses && view->window()->focusWidget() == view; ++n)
        QTest::keyClick(view, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
    const QString name =
        view == log ? u"the log"_s : QString::fromStdString(static_cast<WFragment*>(view)->fragmentName);
    if (view->window()->focusWidget() != view)
        return u"Tab left %1"_s.arg(name);
    // In the view, Tab leaves a link selected; Enter follows it as a click does.
    const QString target = KeyboardLinks::selectedLink(*view);
    if (target.isEmpty()) {
        actionFault = u"Tab in %1 stopped on no link"_s.arg(name);
        return QString();
    }
    QTest::keyClick(view, Qt::Key_Return);
    if (view == log)
        expectSelection(qstringToUtf8(target));
    else
        expectLinkClick(static_cast<WFragment*>(view), target);
    return u"Enter on \"%1\" in %2"_s.arg(target, name);
}

QString Walk::chooseNeighbourByKeyboard() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    auto* view = picture->findChild<NeighbourhoodView*>();
    if (view->shownNeighbours().empty())
        return QString();
    // The keys reach the window the reader brought to the front.
    picture->activateWindow();
    if (!QTest::qWaitFor([picture] { return picture->isActiveWindow(); }, 200))
        return QString();
    view->setFocus(Qt::TabFocusReason);
    const int presses = 1 + pick(4);
    for (int n = 0; n < presses && view->hasFocus(); ++n)
        QTest::keyClick(view, pick(2) ? Qt::Key_Tab : Qt::Key_Right);
    const QString chosen = view->chosenNeighbour();
    if (chosen.isEmpty())
        return u"Tab left the picture"_s;
    QTest::keyClick(view, Qt::Key_Return);
    expectSelection(qstringToUtf8(chosen));
    return chosen;
}

NeighbourhoodWindow* Walk::neighbourhood() const {
    return window.findChild<NeighbourhoodWindow*>();
}

QString Walk::openNeighbourhood() {
    if (pick(2)) {
        // The reader comes back to the main window to press the shortcut.
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    } else {
        menuEntry(u"&Neighbourhood"_s)->trigger();
    }
    const NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        actionFault = u"the neighbourhood window did not open"_s;
    return picture ? QString::fromStdString(picture->fragmentName()) : QString(u"none"_s);
}

QString Walk::clickNeighbour() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    auto* view = picture->findChild<NeighbourhoodView*>();
    const std::vector<std::string> shown = view->shownNeighbours();
    if (shown.empty())
        return QString();
    const std::string name = shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))];
    const QPoint point = view->mapFromScene(view->nodeBox(name).center());
    if (!view->viewport()->rect().contains(point))
        return QString();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    expectSelection(name);
    return QString::fromStdString(name);
}

QString Walk::hoverNeighbourhood() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    auto* view = picture->findChild<NeighbourhoodView*>();
    QTest::mouseMove(view->viewport(), randomPointIn(view->viewport()));
    return u"over %1"_s.arg(view->toolTip().left(40));
}

QString Walk::changeNeighbourhoodControls() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    if (pick(2)) {
        QTest::mouseClick(picture->findChild<QCheckBox*>(), Qt::LeftButton);
        return u"links among neighbours"_s;
    }
    auto* weight = picture->findChild<QSpinBox*>();
    weight->setFocus();
    weight->selectAll();
    QTest::keyClicks(weight, QString::number(pick(weight->maximum() + 3)));
    QTest::keyClick(weight, Qt::Key_Return);
    return u"minimum weight %1"_s.arg(weight->value());
}

QString Walk::neighbourhoodBack() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    QToolButton* back = nullptr;
    for (QToolButton* button : picture->findChildren<QToolButton*>())
        if (button->text() == u"Back"_s)
            back = button;
    if (!back->isEnabled())
        return QString();
    QTest::mouseClick(back, Qt::LeftButton);
    // Back selects the fragment it returns to.
    expectSelection(picture->fragmentName());
    return QString::fromStdString(picture->fragmentName());
}

QString Walk::savePicture() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    static const QStringList names = {u"picture.svg"_s, u"picture.png"_s, u"picture.txt"_s,
                                      u"missing/picture.svg"_s, QString()};
    const QString name = pickFrom(names);
    const QString path = name.isEmpty() ? QString() : pictures.filePath(name);
    QFile::remove(path);
    dialogs.savedFileName = path;
    QPushButton* save = nullptr;
    for (QPushButton* button : picture->findChildren<QPushButton*>())
        if (button->text().startsWith(u"&Save Picture"_s))
            save = button;
    QTest::mouseClick(save, Qt::LeftButton);
    const QByteArray written = readFileBytes(path);
    // A picture that was drawn is saved whole; a cancelled choice or an impossible path writes nothing.
    const bool drawn = picture->findChild<NeighbourhoodView*>()->message().isEmpty();
    if (name == u"picture.svg"_s && drawn && !written.contains("</svg>"))
        actionFault = u"the saved SVG picture is not whole"_s;
    if (name == u"picture.png"_s && drawn && !written.startsWith("\x89PNG"))
        actionFault = u"the saved PNG picture is not whole"_s;
    if ((name.isEmpty() || !name.startsWith(u"picture."_s) || name.endsWith(u".txt"_s)) && QFile::exists(path))
        actionFault = u"a picture was written to %1"_s.arg(path);
    return name.isEmpty() ? u"cancelled"_s : name;
}

QString Walk::toggleNeighbourhoodKey() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    auto* keys = picture->findChild<QTreeWidget*>();
    auto* view = picture->findChild<NeighbourhoodView*>();
    // Mostly the widely used keys, which change the picture most.
    const int count = keys->topLevelItemCount();
    if (count == 0)
        return QString();
    QTreeWidgetItem* item = keys->topLevelItem(pick(2) ? pick(std::min(count, 5)) : pick(count));
    keys->scrollToItem(item);
    keys->setFocus();
    keys->setCurrentItem(item);
    QTest::keyClick(keys, Qt::Key_Space);
    // The picture shows the neighbours whose weight without the unchecked keys reaches the minimum.
    int unchecked = 0;
    for (int n = 0; n < count; ++n)
        unchecked += keys->topLevelItem(n)->checkState(0) == Qt::Unchecked ? 1 : 0;
    if (view->keysLeftOut().size() != unchecked)
        actionFault = u"%1 keys unchecked, %2 left out"_s.arg(unchecked).arg(view->keysLeftOut().size());
    else if (const Fragment* centre = corpus.fragment(false, view->centre());
             centre && view->message().isEmpty()) {
        const int minimum = picture->findChild<QSpinBox*>()->value();
        std::size_t reaching = 0;
        for (const auto& [name, weight] : neighbourWeights(corpus, *centre, view->keysLeftOut()))
            reaching += weight >= minimum ? 1 : 0;
        if (reaching != view->shownNeighbours().size())
            actionFault = u"%1 neighbours shown, %2 reach the minimum weight without the keys left out"_s
                              .arg(view->shownNeighbours().size())
                              .arg(reaching);
    }
    return u"%1 %2"_s.arg(item->text(0), item->checkState(0) == Qt::Checked ? u"in"_s : u"out"_s);
}

QString Walk::chooseInRanking() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    auto* ranking = picture->findChild<QTableView*>();
    const int rows = ranking->model()->rowCount();
    if (rows == 0)
        return QString();
    const QModelIndex cell = ranking->model()->index(pick(rows), pick(3));
    const std::string name = qstringToUtf8(cell.siblingAtColumn(0).data().toString());
    ranking->scrollTo(cell);
    const QRect place = ranking->visualRect(cell);
    if (!ranking->viewport()->rect().contains(place.center()))
        return QString();
    QTest::mouseClick(ranking->viewport(), Qt::LeftButton, {}, place.center());
    expectSelection(name);
    if (picture->fragmentName() != name)
        actionFault = u"the ranking's %1 was chosen, the neighbourhood shows %2"_s.arg(
            QString::fromStdString(name), QString::fromStdString(picture->fragmentName()));
    return QString::fromStdString(name);
}

QString Walk::zoomNeighbourhood() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    auto* view = picture->findChild<NeighbourhoodView*>();
    picture->activateWindow();
    QCoreApplication::processEvents();
    switch (pick(4)) {
    case 0:
        QTest::keyClick(picture, Qt::Key_Plus, Qt::ControlModifier);
        return u"Ctrl++"_s;
    case 1:
        QTest::keyClick(picture, Qt::Key_Minus, Qt::ControlModifier);
        return u"Ctrl+-"_s;
    case 2: {
        const QPoint at = randomPointIn(view->viewport());
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, pick(2) ? 120 : -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        return u"Ctrl+wheel"_s;
    }
    default:
        QTest::keyClick(picture, Qt::Key_0, Qt::ControlModifier);
        // Fitted: never below a readable scale nor above twice the natural size.
        if (QApplication::activeWindow() == picture && view->message().isEmpty() &&
            (view->scale() < 0.8 - 1e-9 || view->scale() > 2 + 1e-9))
            actionFault = u"fitted at scale %1"_s.arg(view->scale());
        return u"Ctrl+0"_s;
    }
}

SearchPanel* Walk::searchPanel() const {
    return window.findChild<SearchPanel*>();
}

QString Walk::openSearch() {
    if (pick(2)) {
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    } else {
        menuEntry(u"&Search\u2026"_s)->trigger();
    }
    const SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        actionFault = u"the search panel did not open"_s;
    return u"opened"_s;
}

std::vector<std::size_t> Walk::expectedHits() const {
    const Query query(qstringToUtf8(lastQuery));
    return searchIndex.find(query);
}

QList<QModelIndex> Walk::hitRows(const QTreeView* list) {
    QList<QModelIndex> rows;
    const QAbstractItemModel* model = list->model();
    for (int group = 0; group < model->rowCount(); ++group) {
        const QModelIndex parent = model->index(group, 0);
        for (int row = 0; row < model->rowCount(parent); ++row)
            rows << model->index(row, 0, parent);
    }
    return rows;
}

void Walk::checkSearchList(SearchPanel* panel) {
    // The index is built on a worker: a search asked for before it is ready runs when it is.
    if (!QTest::qWaitFor([panel] { return panel->findChild<QLabel*>()->text() != u"Indexing\u2026"_s; }))
        actionFault = u"the search index was not ready in time"_s;
    lastQuery = panel->findChild<QLineEdit*>()->text();
    // The panel lists what the search of the same corpus finds.
    const int found = static_cast<int>(expectedHits().size());
    const int listed = static_cast<int>(hitRows(panel->findChild<QTreeView*>()).size());
    if (listed != found)
        actionFault = u"the search for \"%1\" lists %2 hits, expected %3"_s.arg(lastQuery.left(40)).arg(listed).arg(found);
}

QString Walk::typeQuery() {
    SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        return QString();
    auto* field = panel->findChild<QLineEdit*>();
    field->setFocus();
    field->selectAll();
    // Pasted, as a reader pastes a long or odd text.
    field->insert(pickFrom(typedQueries()));
    QTest::keyClick(field, Qt::Key_Return);
    checkSearchList(panel);
    const int listed = static_cast<int>(hitRows(panel->findChild<QTreeView*>()).size());
    return u"\"%1\" (%2 characters): %3 hits"_s.arg(lastQuery.left(20)).arg(lastQuery.size()).arg(listed);
}

QString Walk::chooseSearchHit() {
    SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        return QString();
    auto* list = panel->findChild<QTreeView*>();
    const QList<QModelIndex> rows = hitRows(list);
    if (rows.isEmpty())
        return QString();
    const int hit = pick(int(rows.size()));
    const QModelIndex row = rows[hit];
    // A hit in a folded group is out of reach.
    if (!list->isExpanded(row.parent()))
        return QString();
    list->scrollTo(row);
    const QRect place = list->visualRect(row);
    if (!list->viewport()->rect().contains(place.center()))
        return QString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    const SearchLine& line = searchIndex.lines()[expectedHits()[static_cast<std::size_t>(hit)]];
    expectSelection(line.fragment->name);
    return QString::fromStdString(line.fragment->name);
}

QString Walk::openSearchHits() {
    SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        return QString();
    QPushButton* open = nullptr;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->text() == u"&Open as Fragment Windows"_s)
            open = button;
    if (!open->isEnabled())
        return QString();
    QTest::mouseClick(open, Qt::LeftButton);
    // A listing like a key's: every fragment with a hit, once, in the order of the hits.
    std::vector<std::string> names;
    for (const std::size_t found : expectedHits()) {
        const std::string& name = searchIndex.lines()[found].fragment->name;
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    // The log shows the query as UTF-8 can carry it (a lone surrogate as U+FFFD).
    expected.lastKey.clear();
    expected.lastGraph.clear();
    expected.lastSearchPrefix = u"Search: "_s + utf8ToQString(qstringToUtf8(lastQuery)) + u". Fragments: "_s;
    expected.lastSearchNames = names;
    expectSearchListing();
    return u"%1 fragments"_s.arg(names.size());
}

QString Walk::foldSearchGroup() {
    SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        return QString();
    auto* list = panel->findChild<QTreeView*>();
    const int groups = list->model()->rowCount();
    if (groups == 0)
        return QString();
    const QModelIndex group = list->model()->index(pick(groups), 0);
    list->scrollTo(group);
    const QRect place = list->visualRect(group);
    if (!list->viewport()->rect().contains(place.center()))
        return QString();
    const bool wasOpen = list->isExpanded(group);
    QString how;
    if (pick(2)) {
        // The arrow before the group's name.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(place.left() - list->indentation() / 2, place.center().y()));
        how = u"arrow"_s;
    } else {
        // The row chosen with the mouse, then Left folds and Right unfolds. Choosing a group
        // shows no fragment.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::keyClick(list, wasOpen ? Qt::Key_Left : Qt::Key_Right);
        how = wasOpen ? u"Left"_s : u"Right"_s;
    }
    if (list->isExpanded(group) == wasOpen)
        actionFault = u"a group of hits did not %1"_s.arg(wasOpen ? u"fold"_s : u"unfold"_s);
    // Its lines are shown exactly when it is open.
    const QModelIndex firstLine = list->model()->index(0, 0, group);
    if (list->visualRect(firstLine).isValid() != list->isExpanded(group))
        actionFault = u"the lines of a group of hits are shown while it is folded, or hidden while open"_s;
    return u"%1 %2"_s.arg(wasOpen ? u"folded by"_s : u"unfolded by"_s, how);
}

QString Walk::clickSearchHint() {
    SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        return QString();
    QList<QPushButton*> links;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->isFlat() && button->isVisible())
            links << button;
    if (links.isEmpty())
        return QString();
    QPushButton* link = pickFrom(links);
    const QString text = link->text();
    const QString before = lastQuery;
    QTest::mouseClick(link, Qt::LeftButton);
    checkSearchList(panel);
    // Every hint searches for something else than the query it was offered for.
    if (lastQuery == before)
        actionFault = u"the hint \"%1\" searched the same query again"_s.arg(text);
    return u"\"%1\": %2"_s.arg(text, lastQuery.left(40));
}

QString Walk::exportSearchHits() {
    SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        return QString();
    QPushButton* exportButton = nullptr;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->text() == u"&Export\u2026"_s)
            exportButton = button;
    if (!exportButton->isEnabled())
        return QString();
    static const QStringList names = {u"hits.tsv"_s, u"missing/hits.tsv"_s, QString()};
    const QString name = pickFrom(names);
    const QString path = name.isEmpty() ? QString() : pictures.filePath(name);
    QFile::remove(path);
    dialogs.savedFileName = path;
    QTest::mouseClick(exportButton, Qt::LeftButton);
    // The hits as --search prints them; a cancelled choice or an impossible path writes nothing.
    std::string lines;
    for (const std::size_t hit : expectedHits())
        lines += hitLine(searchIndex.lines()[hit]);
    if (name == u"hits.tsv"_s && readFileBytes(path) != QByteArray::fromStdString(lines))
        actionFault = u"the exported hits of \"%1\" are not what --search prints"_s.arg(lastQuery.left(40));
    if (name != u"hits.tsv"_s && !path.isEmpty() && QFile::exists(path))
        actionFault = u"hits were written to %1"_s.arg(path);
    return name.isEmpty() ? u"cancelled"_s : name;
}

QString Walk::closeSearch() {
    SearchPanel* panel = searchPanel();
    if (!panel || !panel->isVisible())
        return QString();
    panel->close();
    return u"closed"_s;
}

ConcordanceWindow* Walk::concordance() const {
    return window.findChild<ConcordanceWindow*>();
}

QString Walk::openConcordance() {
    if (pick(2)) {
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    } else {
        menuEntry(u"Con&cordance\u2026"_s)->trigger();
    }
    const ConcordanceWindow* opened = concordance();
    if (!opened || !opened->isVisible())
        actionFault = u"the concordance window did not open"_s;
    return u"opened"_s;
}

QString Walk::askConcordance() {
    ConcordanceWindow* opened = concordance();
    if (!opened || !opened->isVisible())
        return QString();
    // A key of the corpus, mostly; now and then a typed text that may be none.
    const QString key = pick(4) ? QString::fromStdString(corpus.keyIndex.keys[static_cast<std::size_t>(
                                                             pick(int(corpus.keyIndex.keys.size())))].key)
                                : pickFrom(typedQueries());
    auto* field = opened->findChild<QLineEdit*>(u"concordanceKey"_s);
    field->setFocus();
    field->selectAll();
    field->insert(key);
    QTest::keyClick(field, Qt::Key_Return);
    const std::string known = corpus.keyIndex.unified(qstringToUtf8(key.trimmed()));
    if (!corpus.keyIndex.contains(known))
        return u"\"%1\": no key"_s.arg(key.left(20));
    // The table lists the uses the core finds, in the variants chosen.
    auto* variants = opened->findChild<QTabWidget*>()->widget(0)->findChildren<QComboBox*>().value(1);
    std::size_t wanted = 0;
    for (const ConcordanceLine& line : concordanceOf(corpus, known))
        wanted += variants->currentIndex() == 0 || (variants->currentIndex() == 2) == line.czech;
    const int listed = opened->findChild<QTableWidget*>(u"concordanceUses"_s)->rowCount();
    if (opened->key() != QString::fromStdString(known) || listed != static_cast<int>(wanted))
        actionFault = u"the concordance of %1 shows %2 with %3 uses, expected %4"_s.arg(key, opened->key())
                          .arg(listed).arg(wanted);
    return u"%1: %2 uses"_s.arg(key).arg(listed);
}

QString Walk::changeConcordanceControls() {
    ConcordanceWindow* opened = concordance();
    if (!opened || !opened->isVisible())
        return QString();
    auto* tabs = opened->findChild<QTabWidget*>();
    switch (pick(4)) {
    case 0: {
        auto* sortBy = tabs->widget(0)->findChildren<QComboBox*>().value(0);
        return u"sort by "_s + chooseInPopup(sortBy, pick(sortBy->count()));
    }
    case 1: {
        auto* width = tabs->widget(0)->findChild<QSpinBox*>();
        width->setValue(1 + pick(15));
        return u"context %1"_s.arg(width->value());
    }
    case 2: {
        auto* variants = tabs->widget(0)->findChildren<QComboBox*>().value(1);
        return u"show "_s + chooseInPopup(variants, pick(variants->count()));
    }
    default:
        tabs->setCurrentIndex(pick(tabs->count()));
        return u"tab "_s + tabs->tabText(tabs->currentIndex());
    }
}

QString Walk::chooseConcordanceUse() {
    ConcordanceWindow* opened = concordance();
    if (!opened || !opened->isVisible())
        return QString();
    auto* table = opened->findChild<QTableWidget*>(u"concordanceUses"_s);
    if (!table->isVisible() || table->rowCount() == 0)
        return QString();
    const int row = pick(table->rowCount());
    table->scrollToItem(table->item(row, 0));
    const QPoint at = table->visualItemRect(table->item(row, 4)).center();
    if (!table->viewport()->rect().contains(at))
        return QString();
    // A double click is a press, a release and the double click, as a table reads it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    const QString name = table->item(row, 0)->text();
    expectSelection(qstringToUtf8(name));
    return name;
}

QString Walk::listKeysTogether() {
    ConcordanceWindow* opened = concordance();
    if (!opened || !opened->isVisible())
        return QString();
    auto* table = opened->findChild<QTableWidget*>(u"concordanceKeys"_s);
    if (!table->isVisible() || table->rowCount() == 0)
        return QString();
    const int row = pick(table->rowCount());
    if (table->isRowHidden(row))
        return QString();
    table->scrollToItem(table->item(row, 0));
    const QPoint at = table->visualItemRect(table->item(row, 0)).center();
    if (!table->viewport()->rect().contains(at))
        return QString();
    // A double click is a press, a release and the double click, as a table reads it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    // The fragments that count both keys, in name order.
    const QString key = opened->key();
    const QString other = table->item(row, 0)->text();
    std::vector<int> both;
    const std::vector<int> first = fragmentsCounting(corpus, corpus.keyIndex.find(qstringToUtf8(key)));
    const std::vector<int> second = fragmentsCounting(corpus, corpus.keyIndex.find(qstringToUtf8(other)));
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(both));
    std::vector<std::string> names;
    for (const int position : both)
        names.push_back(corpus.greek[static_cast<std::size_t>(position)].name);
    std::sort(names.begin(), names.end());
    expected.lastKey.clear();
    expected.lastGraph.clear();
    expected.lastSearchPrefix = u"Keys: "_s + key + u" + "_s + other + u". Fragments: "_s;
    expected.lastSearchNames = names;
    expectSearchListing();
    return u"%1 + %2: %3 fragments"_s.arg(key, other).arg(names.size());
}

QString Walk::clickConcordancePlot() {
    ConcordanceWindow* opened = concordance();
    if (!opened || !opened->isVisible())
        return QString();
    DispersionView* plot = opened->dispersionView();
    if (!plot->isVisible() || plot->keys().empty())
        return QString();
    // A fragment that uses the key: its mark; or anywhere at all.
    const std::vector<std::string> order = fragmentOrder(corpus);
    const std::string name =
        order.empty() ? std::string() : order[static_cast<std::size_t>(pick(int(order.size())))];
    const QPoint mark = plot->markPosition(0, name);
    if (mark.isNull() || pick(4) == 0) {
        // Anywhere may still be on a mark, which shows its fragment.
        QString hit;
        const auto watch = QObject::connect(plot, &DispersionView::fragmentClicked,
                                            [&hit](const QString& clicked) { hit = clicked; });
        QTest::mouseClick(plot->viewport(), Qt::LeftButton, {}, randomPointIn(plot->viewport()));
        QObject::disconnect(watch);
        if (hit.isEmpty())
            return u"beside the marks"_s;
        expectSelection(qstringToUtf8(hit));
        return u"anywhere, on the mark of %1"_s.arg(hit);
    }
    if (!plot->viewport()->rect().contains(mark))
        return QString();
    QTest::mouseClick(plot->viewport(), Qt::LeftButton, {}, mark);
    expectSelection(name);
    return QString::fromStdString(name);
}

QString Walk::closeConcordance() {
    ConcordanceWindow* opened = concordance();
    if (!opened || !opened->isVisible())
        return QString();
    opened->close();
    return u"closed"_s;
}

QString Walk::goBackOrForward() {
    const bool back = pick(2) == 0;
    QString how;
    switch (pick(3)) {
    case 0: {
        // The reader comes back to the main window to press the keys.
        window.activateWindow();
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != &window)
            return QString();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &window ? focus : &window,
                        back ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
        how = back ? u"Alt+Left"_s : u"Alt+Right"_s;
        break;
    }
    case 1: {
        // The mouse's own button, over whatever lies under it.
        QList<QAbstractScrollArea*> areas{greekPane, czechPane, log, fragmentList};
        for (WFragment* view : fragmentWindows())
            areas << view;
        QAbstractScrollArea* area = pickFrom(areas);
        if (!area->isVisible())
            return QString();
        QTest::mouseClick(area->viewport(), back ? Qt::BackButton : Qt::ForwardButton, {},
                          randomPointIn(area->viewport()));
        how = u"mouse button over %1"_s.arg(area->objectName());
        break;
    }
    default: {
        QAction* entry = menuEntry(back ? u"&Back"_s : u"F&orward"_s);
        // An entry is on exactly when there is somewhere to go that way.
        const bool somewhere = stepTarget(back ? -1 : +1) >= 0;
        if (entry->isEnabled() != somewhere)
            actionFault =
                u"%1 is %2 with %3 to go to"_s.arg(entry->text(), entry->isEnabled() ? u"on"_s : u"off"_s,
                                                   somewhere ? u"somewhere"_s : u"nowhere"_s);
        entry->trigger();
        how = entry->text();
        break;
    }
    }
    expectStep(back ? -1 : +1);
    return how + u": "_s + QString::fromStdString(expected.greekName);
}

QString Walk::goToFragment() {
    // A name of the corpus in one of the forms a reader types, or a name of none.
    QString typed;
    std::string named;
    const std::string name = corpus.greek[static_cast<std::size_t>(pick(int(corpus.greek.size())))].name;
    const QString rest = QString::fromStdString(name).mid(2);
    switch (pick(6)) {
    case 0:
        typed = QString::fromStdString(name);
        named = name;
        break;
    case 1:
        typed = rest;
        named = name;
        break;
    case 2:
        typed = u"b"_s + rest;
        named = name;
        break;
    case 3:
        typed = u" B "_s + rest + u' ';
        named = name;
        break;
    case 4:
        typed = u"B_no such"_s;
        break;
    default:
        typed = pick(2) ? QString() : u"0"_s;
        break;
    }
    menuEntry(u"&Go to Fragment\u2026"_s)->trigger();
    auto* dialog = window.findChild<QDialog*>(u"goToFragment"_s);
    auto* field = dialog->findChild<QLineEdit*>();
    field->setText(typed);
    QTest::keyClick(field, Qt::Key_Return);
    if (named.empty()) {
        if (!dialog->isVisible() || !dialog->findChild<QLabel*>(u"goToMessage"_s)->isVisible())
            actionFault = u"Go to Fragment with \"%1\" did not say that it names no fragment"_s.arg(typed);
        // Closed by its button: Esc belongs to the window that is active, which this may not be yet.
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close),
                          Qt::LeftButton);
    }
    if (dialog->isVisible())
        actionFault = u"Go to Fragment with \"%1\" stayed open"_s.arg(typed);
    expectSelection(named);
    return u"\"%1\""_s.arg(typed);
}

QString Walk::closeNeighbourhood() {
    NeighbourhoodWindow* picture = neighbourhood();
    if (!picture || !picture->isVisible())
        return QString();
    picture->close();
    return u"closed"_s;
}

// ---------------------------------------------------------------------------------------
// The comparison window

void Walk::expectCompared(const QString& name) {
    if (!name.isEmpty() && greekHas(qstringToUtf8(name)) && !expected.compared.contains(name) &&
        expected.compared.size() < ComparisonWindow::MostColumns)
        expected.compared << name;
}

QString Walk::brokenComparison() const {
    const ComparisonWindow* shown = comparison();
    if (!shown)
        return expected.compared.isEmpty() ? QString() : u"no comparison window"_s;
    if (shown->shownNames() != expected.compared)
        return u"the comparison shows [%1], expected [%2]"_s.arg(shown->shownNames().join(u' '),
                                                                 expected.compared.join(u' '));
    if (shown->windowTitle() != u"Compare: "_s + expected.compared.join(u", "_s))
        return u"the comparison's title is \"%1\""_s.arg(shown->windowTitle());
    std::vector<const Fragment*> fragments;
    for (const QString& name : expected.compared)
        fragments.push_back(corpus.fragment(false, qstringToUtf8(name)));
    const std::vector<KeyInCommon> common = keysInCommon(fragments, corpus.keyIndex);
    const auto* legend = shown->findChild<QTreeWidget*>();
    if (legend->topLevelItemCount() != static_cast<int>(common.size()))
        return u"the legend has %1 rows, expected %2"_s.arg(legend->topLevelItemCount()).arg(common.size());
    const std::vector<QColor> palette = ComparisonWindow::palette();
    const int colourColumn = legend->columnCount() - 1;
    for (std::size_t n = 0; n < common.size(); ++n) {
        const QTreeWidgetItem* row = legend->topLevelItem(static_cast<int>(n));
        if (row->text(0) != QString::fromStdString(common[n].name))
            return u"legend row %1 is %2, expected %3"_s.arg(n).arg(row->text(0), QString::fromStdString(common[n].name));
        const bool coloured = row->text(colourColumn).isEmpty();
        if (coloured != (n < palette.size()) || (coloured && row->background(colourColumn).color() != palette[n]))
            return u"legend row %1 (%2) has the wrong colour"_s.arg(n).arg(row->text(0));
    }
    return QString();
}

WFragment* Walk::columnView() {
    ComparisonWindow* shown = comparison();
    if (!shown || !shown->isVisible() || shown->shownColumns().empty())
        return nullptr;
    const std::vector<ComparisonColumn*> columns = shown->shownColumns();
    ComparisonColumn* column = columns[static_cast<std::size_t>(pick(static_cast<int>(columns.size())))];
    return pick(2) ? column->greekView() : column->czechView();
}

QString Walk::compareShown() {
    ComparisonWindow* shown = comparison();
    if (shown && shown->isVisible() && pick(2)) {
        // Ctrl+D in the comparison window adds the fragment of the panes too.
        shown->activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(shown, Qt::Key_D, Qt::ControlModifier);
    } else if (pick(2)) {
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    } else {
        menuEntry(u"Compare &Fragments"_s)->trigger();
    }
    if (!comparison() || !comparison()->isVisible()) {
        actionFault = u"the comparison window did not open"_s;
        return u"nothing"_s;
    }
    expectCompared(QString::fromStdString(greekPane->fragmentName));
    return QString::fromStdString(greekPane->fragmentName);
}

QString Walk::addToComparisonFromList() {
    if (fragmentList->count() == 0)
        return QString();
    QListWidgetItem* item = fragmentList->item(pick(fragmentList->count()));
    fragmentList->scrollToItem(item);
    const QPoint point = fragmentList->visualItemRect(item).center();
    if (!fragmentList->viewport()->rect().contains(point))
        return QString();
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* add = menu->actions().value(0);
        menu->close();
        if (add && add->text() == u"Add to Comparison"_s) {
            add->trigger();
            chosen = true;
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, fragmentList->viewport()->mapToGlobal(point));
    QApplication::sendEvent(fragmentList->viewport(), &event);
    QCoreApplication::processEvents();
    if (!chosen)
        actionFault = u"the fragment list's menu has no Add to Comparison"_s;
    expectCompared(item->text());
    return item->text();
}

QString Walk::moveOrCloseColumn() {
    ComparisonWindow* shown = comparison();
    if (!shown || !shown->isVisible() || shown->shownColumns().empty())
        return QString();
    const std::vector<ComparisonColumn*> columns = shown->shownColumns();
    const int position = pick(static_cast<int>(columns.size()));
    static const char* const buttons[] = {"buttonLeft", "buttonRight", "buttonClose"};
    const int choice = pick(3);
    auto* button = columns[static_cast<std::size_t>(position)]->findChild<QToolButton*>(
        QString::fromLatin1(buttons[choice]));
    QTest::mouseClick(button, Qt::LeftButton);
    const int target = position + (choice == 0 ? -1 : 1);
    if (choice == 2)
        expected.compared.removeAt(position);
    else if (target >= 0 && target < expected.compared.size())
        expected.compared.swapItemsAt(position, target);
    return u"%1 of %2"_s.arg(QString::fromLatin1(buttons[choice]), expected.compared.value(position));
}

QString Walk::quoteInColumn() {
    WFragment* view = columnView();
    if (!view || !view->fragmentShown())
        return QString();
    // The shortcut works in the window the reader is in.
    view->window()->activateWindow();
    QCoreApplication::processEvents();
    view->setFocus();
    // The click that places the cursor may land on a key, which it lists, also inside the
    // selection left by the last quotation.
    const QPoint point = randomPointIn(view->viewport());
    const QString target = view->anchorAt(point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    if (!target.startsWith(u"B_"_s))
        expectKeyListing(target);
    QTest::keyClick(view, pick(2) ? Qt::Key_Down : Qt::Key_End, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(u"nothing copied"_s);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    const QString heading = authorName() + u", "_s + QString::fromStdString(view->fragmentName);
    if (!copied.startsWith(heading) || !copied.contains(u'\n'))
        actionFault = u"Copy with Citation in a column copied \"%1\""_s.arg(copied.left(100));
    return copied.section(u'\n', 0, 0);
}

QString Walk::clickKeyInColumn() {
    WFragment* view = columnView();
    if (!view)
        return QString();
    const QList<Link> links = linksOf(view);
    if (links.isEmpty())
        return QString();
    const QPoint point = showLink(view, pickFrom(links));
    if (point.x() < 0)
        return QString();
    const QString target = view->anchorAt(point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    // A key is listed in the main window; the fragment's own name at the foot does nothing.
    if (!target.startsWith(u"B_"_s))
        expectKeyListing(target);
    return target;
}

QString Walk::hoverLegend() {
    ComparisonWindow* shown = comparison();
    if (!shown || !shown->isVisible())
        return QString();
    auto* legend = shown->findChild<QTreeWidget*>();
    QTest::mouseMove(legend->viewport(), randomPointIn(legend->viewport()));
    return u"over the legend"_s;
}

QString Walk::closeComparison() {
    ComparisonWindow* shown = comparison();
    if (!shown || !shown->isVisible())
        return QString();
    shown->close();
    // Closed, the window keeps its columns for the next time it is opened.
    return u"closed"_s;
}

QString Walk::saveLog() {
    static const QStringList names = {u"log.txt"_s, u"log.html"_s, u"missing/log.txt"_s, QString()};
    const QString name = pickFrom(names);
    const QString path = name.isEmpty() ? QString() : pictures.filePath(name);
    QFile::remove(path);
    dialogs.savedFileName = path;
    const qsizetype warnings = dialogs.warningBoxes.size();
    if (pick(2)) {
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    } else {
        menuEntry(u"Save &Log\u2026"_s)->trigger();
    }
    const QByteArray written = readFileBytes(path);
    const QString shown = log->toPlainText();
    if (name == u"log.txt"_s && written != shown.toUtf8()) {
        actionFault = u"the saved log differs from the log"_s;
    } else if (name == u"log.html"_s) {
        QTextDocument back;
        back.setHtml(QString::fromUtf8(written));
        if (back.toPlainText() != shown)
            actionFault = u"the log saved as HTML reads back as \"%1\""_s.arg(back.toPlainText().right(200));
    } else if (name.startsWith(u"missing/"_s) && dialogs.warningBoxes.size() != warnings + 1) {
        actionFault = u"a log that could not be saved was not said so"_s;
    }
    return name.isEmpty() ? u"cancelled"_s : name;
}

QString Walk::reloadTexts() {
    // What the concordance and a shown neighbourhood show now, to be shown as left.
    const ConcordanceWindow* concordanceBefore = concordance();
    const std::string concordanceTable = concordanceBefore ? concordanceBefore->tableText(false) : std::string();
    const QString concordanceKey = concordanceBefore ? concordanceBefore->key() : QString();
    const NeighbourhoodWindow* pictureBefore = neighbourhood();
    const std::string pictureShown =
        pictureBefore && pictureBefore->isVisible() ? pictureBefore->fragmentName() : std::string();
    if (pick(2)) {
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&window, Qt::Key_F5);
    } else {
        menuEntry(u"&Reload Texts"_s)->trigger();
    }
    // The windows made on the texts read before go once control is back in the event loop.
    flushDeletions();
    if (concordanceBefore && !concordanceKey.isEmpty() &&
        (!concordance() || concordance()->key() != concordanceKey ||
         concordance()->tableText(false) != concordanceTable))
        actionFault = u"the concordance of %1 did not show it as before"_s.arg(concordanceKey);
    if (!pictureShown.empty() && (!neighbourhood() || neighbourhood()->fragmentName() != pictureShown))
        actionFault = u"the neighbourhood of %1 was not shown again"_s.arg(QString::fromStdString(pictureShown));
    // The same texts: the listing closes and Cz has none to run again.
    expected.windows.clear();
    expected.lastKey.clear();
    expected.lastGraph.clear();
    expected.lastSearchNames.clear();
    expected.lastLogLine = u"Texts reloaded."_s;
    return u"reloaded"_s;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The walk allocates and frees thousands of widgets. A smaller quarantine, no fill of new
// blocks and shorter allocation stacks halve its time under AddressSanitizer; a widget used
// after its deletion is still caught, as the walk uses it within the same action. The
// environment's ASAN_OPTIONS still take precedence.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:max_malloc_fill_size=0:malloc_context_size=8";
}
#endif

class TestRandomWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();

private:
    QTemporaryDir configurationDirectory;
    std::optional<quint32> chosenSeed;
    int actions = DefaultActions;
};

void TestRandomWalk::initTestCase() {
    QVERIFY(configurationDirectory.isValid());
    testLogHandler = qInstallMessageHandler(dropPlatformNotes);
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("SKARNAVOLI_WALK_SEED").toUInt(&ok);
    if (ok)
        chosenSeed = seed;
    const int chosenActions = qEnvironmentVariableIntValue("SKARNAVOLI_WALK_ACTIONS", &ok);
    if (ok && chosenActions > 0)
        actions = chosenActions;
    qInfo("random walk: seed %u (SKARNAVOLI_WALK_SEED), %d actions per author (SKARNAVOLI_WALK_ACTIONS)",
          chosenSeed.value_or(DefaultSeed), actions);
}

void TestRandomWalk::cleanupTestCase() {
    qInstallMessageHandler(testLogHandler);
}

void TestRandomWalk::walk_data() {
    QTest::addColumn<bool>("firstAuthor");
    QTest::addColumn<QString>("corpusDirectory");
    QTest::addColumn<QByteArray>("configuration");
    // The row walks actions / share steps (rounded up), from the seed plus seedOffset.
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("seedOffset");

    // Rows: each author's built-in corpus, and a small fixture; ctest runs them one by one.
    // Dorvanteus gets a configuration that merges two keys and disables a fragment, so that
    // Preferences has something to show and the graph meets a disabled fragment.
    const QByteArray configuration = "[unification]\n1 psychos psyche\n[disable_fragment]\nB_3\n";
    // Its actions are split among three walks from different seeds, so that each stays well
    // within two minutes in the sanitizer build, where every selection costs far more than in
    // the second author's smaller corpus.
    QTest::newRow("Dorvanteus_a") << true << QString() << configuration << 3 << 0;
    QTest::newRow("Dorvanteus_b") << true << QString() << configuration << 3 << 1;
    QTest::newRow("Dorvanteus_c") << true << QString() << configuration << 3 << 2;
    // Without a configuration file.
    QTest::newRow("Velmirodan") << false << QString() << QByteArray() << 1 << 0;
    // B_5 has no Czech text: selections that stop halfway, listings that skip a window.
    QTest::newRow("fixture") << true << testDataPath(u"mainwindow"_s) << QByteArray() << 5 << 0;
}

void TestRandomWalk::walk() {
    QFETCH(bool, firstAuthor);
    QFETCH(QString, corpusDirectory);
    QFETCH(QByteArray, configuration);
    QFETCH(int, share);
    QFETCH(int, seedOffset);

    const QString configurationFile = configurationDirectory.filePath(
        firstAuthor ? u"fragments_config"_s : u"velmirodan_fragments_config"_s);
    QFile::remove(configurationFile);
    if (!configuration.isEmpty())
        writeFileBytes(configurationFile, configuration);
    const OpenWindow opened = openMainWindow(corpusDirectory, configurationDirectory.path(), firstAuthor);
    QVERIFY(opened.window);

    // The oracle's own copy of the corpus, from the same texts.
    const LoadResult loaded = loadCorpus(CorpusSource::files(firstAuthor, corpusDirectory, configurationDirectory.path()));
    QVERIFY(loaded.corpus);
    const Corpus& corpus = *loaded.corpus;

    // A seed given in the environment is the row's own, so that the seed a failure prints
    // replays the row.
    const quint32 rowSeed = chosenSeed ? *chosenSeed : DefaultSeed + static_cast<quint32>(seedOffset);
    // How a failure names the walk: its seed and the command that replays it.
    const QString walkName = u"seed %1 (SKARNAVOLI_WALK_SEED=%1 tst_gui_randomwalk walk:%2)"_s.arg(rowSeed).arg(
        QString::fromLatin1(QTest::currentDataTag()));
    qInfo("row %s: seed %u", QTest::currentDataTag(), rowSeed);
    Walk walk(WindowScreen(*opened), *opened.dialogs, corpus, rowSeed);
    QElapsedTimer walkClock;
    walkClock.start();
    QStringList trail;
    // Rounded up, so that the rows of an author make at least the actions asked for.
    const int wanted = std::max(1, (actions + share - 1) / share);
    // Draws of an action the window's state does not allow are not counted as actions, but
    // they end the walk too when nothing else can be done.
    const qint64 tries = qint64(wanted) * MaxDrawsPerAction;
    int done = 0;
    for (qint64 drawn = 0; done < wanted; ++drawn) {
        if (drawn == tries)
            QFAIL(qPrintable(u"%1: only %2 of %3 actions in %4 draws\nthe last actions:\n%5"_s.arg(walkName)
                                 .arg(done)
                                 .arg(wanted)
                                 .arg(tries)
                                 .arg(trail.join(u'\n'))));
        const QString action = walk.step();
        if (action.isEmpty())
            continue;
        ++done;
        trail << QString::number(done) + u": "_s + action.left(200);
        if (trail.size() > TrailLength)
            trail.removeFirst();
        const QString broken = walk.brokenInvariant();
        if (!broken.isEmpty())
            QFAIL(qPrintable(u"%1, action %2: %3\nthe last actions:\n%4"_s.arg(walkName)
                                 .arg(done)
                                 .arg(broken, trail.join(u'\n'))));
    }
    QStringList figures;
    for (auto it = walk.counts.cbegin(); it != walk.counts.cend(); ++it)
        figures << u"%1 %2 (%3 ms)"_s.arg(it.key()).arg(it.value()).arg(walk.milliseconds.value(it.key()));
    qInfo("%d actions: %s", done, qPrintable(figures.join(u", "_s)));
    const qint64 walked = std::max<qint64>(1, walkClock.elapsed());
    qInfo("walked %d actions in %lld ms, %.1f actions per second", done, walked, done * 1000.0 / double(walked));
    QFile::remove(configurationFile);
}

QTEST_MAIN(TestRandomWalk)
#include "tst_gui_randomwalk.moc"
