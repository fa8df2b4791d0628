// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's main window: a tool bar and a menu, the list of all fragments and the sorted
// list of all keys, two fixed panes with the Greek and the Czech text of the selected
// fragment, an activity log, and the transient fragment windows of key listings and graph
// views, tiled in a grid to the right of the panes.
//
// The lists, panes and fragment windows sit at absolute positions on one canvas inside a
// scroll area under the tool bar. Positions are computed in the main window's coordinates as
// if the canvas were not scrolled, so that with nothing scrolled every widget stands where the
// window's own arithmetic puts it; the canvas grows to hold the farthest fragment window.

#include "SearchPanel.h"

#include "app/CorpusReload.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ComparisonWindow;
class ConcordanceWindow;
class Corpus;
class Dialogs;
class GoToFragmentDialog;
class Navigation;
class NeighbourhoodWindow;
class QComboBox;
class QFont;
class QFontComboBox;
template <typename T> class QFutureWatcher;
class QListWidget;
class QMenu;
class QScrollArea;
class QTextEdit;
struct Finding;
struct TokenPart;
class QToolBar;
class QToolButton;
class WFragment;

class Skarnavoli final : public QMainWindow {
    Q_OBJECT
public:
    // What the corpus checker finds in the texts the corpus was loaded from.
    using CorpusCheck = std::function<std::vector<Finding>()>;

    // Shows corpus, the loaded corpus of the first author or of the second. checkCorpus runs
    // on a worker thread once the first frame is on the screen and after every reload (it reads
    // the texts once more); where it finds anything, a notice at the window's foot says so (an
    // empty check finds nothing). The window's modal dialogs and the start of the other
    // author's instance go through dialogs, which must outlive the window. Preferences shows
    // configurationFile, the configuration file the corpus was read with (a bare name: the one
    // in the working directory).
    Skarnavoli(std::unique_ptr<Corpus> corpus, bool firstAuthor, CorpusCheck checkCorpus, Dialogs& dialogs,
               const QString& configurationFile, QWidget* parent = nullptr);
    ~Skarnavoli() override;

    // Opens the comparison window with the fragments named, left to right; its status line
    // says why a name is left out (unknown, shown already, a fifth).
    void compareFragments(const QStringList& names);
    // The comparison window, or null before it was first opened.
    ComparisonWindow* comparison() const { return comparisonWindow; }

    // Reload Texts (File menu, F5) reads the texts and the configuration again through
    // reload; without one it is disabled.
    void setCorpusReload(CorpusReload reload);

signals:
    // The panes show fragment name: emitted for every selection that reaches the panes.
    void fragmentShown(QString name);
    // The window shows texts read again: what was made on the texts read before is gone or
    // made again on these.
    void textsReloaded();
    // The texts' check is over: what it found, if anything, is in the notice at the window's
    // foot.
    void corpusChecked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks whether to save the log first when the reader has typed into it since it was saved.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void about();
    void showPrefs();
    void toggleCz(bool);
    void onGraph();
    void onAna();
    void toggleKeywords(bool);
    void toggleKeyList(bool);
    void onListFragLoad();
    void onListKeyLoad();
    void onFragSelected(QString name);
    void onFragSelectedFromCol2(QString name);
    void onKeySelected(QString key);
    // Opens the neighbourhood window on the fragment in the first pane (it then follows the panes).
    void showNeighbourhood();
    void makeNeighbourhoodWindow();
    // Shows a hit of the search panel: selects its fragment and highlights the parts found in
    // the pane of its variant.
    void onSearchHit(QString name, bool czech, std::vector<TokenPart> parts);

private:
    // Checks the loaded corpus on a worker thread, in place of a check still running; the
    // notice of the texts read before goes at once.
    void startCorpusCheck();
    // When the checker found anything, says so once in a notice at the window's foot, with a
    // button that shows the findings.
    void noticeCorpusFindings(const std::vector<Finding>& findings);
    void buildToolBar(const QString& buttonStyle, const QString& otherAuthor, const QString& launchText);
    void buildMenu(const QString& launchEntry);
    // Fills the fragment list and the key list from the corpus, in place of what they held.
    void fillLists();
    // Makes the family and size choosers show font.
    void syncFontControls(const QFont& font);

    // The File menu: "Save &Log…" (Ctrl+S) and "&Reload Texts" (F5).
    void buildFileMenu();
    // Asks for a file and writes the log to it, as HTML when its name ends in .html, else as
    // plain text; says why when it cannot. True once the log is saved.
    bool saveLog();
    // Reads the texts again and shows them in place of the texts shown, or says why not and
    // keeps those (SkarnavoliReload.cpp).
    void reloadTexts();
    // Renders the fragment the panes showed again from the texts read again, or says that it
    // is gone.
    void showPanesAgain();
    // Replaces the tool windows made on the texts read before by windows on the corpus shown,
    // where they were, showing what they showed.
    void rebuildToolWindows();

    // Shows fragment name in both panes, appends it to the history and logs it.
    void selectFragment(const std::string& name);
    // Opens the next fragment window of the grid for fragment name in the chosen variant.
    void openFragmentWindow(const std::string& name);
    // Schedules every fragment window for deletion; they may be inside their own click handler.
    void closeFragmentWindows();
    void appendLog(const std::string& text);
    // A piece of a log entry: plain text, or a fragment name as a link that selects it.
    struct LogPiece {
        std::string text;
        bool isLink;
    };
    // Appends the pieces at the end of the log.
    void appendLogEntry(const std::vector<LogPiece>& pieces);
    // Replaces the fragment windows by one for each name but the fragment in the panes, and
    // logs logPrefix and the names, each a link followed by a space, then a line break.
    void openListing(const std::string& logPrefix, const std::vector<std::string>& names);
    // Logs the neighbours of fragment name and opens a window for each.
    void showGraph(const std::string& name);
    // Closes the fragment windows and takes the listing's highlights out of the panes.
    void closeListing();
    // Adds "&Search…" (Ctrl+F) to the View menu; the panel is made when first opened.
    void buildSearch();
    // Adds "Compare &Fragments" (Ctrl+D) to the View menu and "Add to Comparison" to the context
    // menus of the fragment list and the log's fragment links.
    void buildComparison();
    // Adds fragment name to the comparison window, opening it first.
    void addToComparison(const QString& name);
    // Makes the comparison window, hidden, on the corpus shown.
    void makeComparisonWindow();
    // Shows menu at global with "Add to Comparison" for name added (nothing for no name), then
    // deletes it; an empty menu is not shown.
    void execWithComparisonEntry(QMenu* menu, const QString& name, const QPoint& global);
    // Adds "Con&cordance…" (Ctrl+K) to the View menu and "Concordance of KEY" to the context
    // menus of the key list and of keyword links; the window is made when first opened.
    void buildConcordance();
    // Opens the concordance window, on key when it is not empty.
    void showConcordance(const QString& key);
    // Makes the concordance window, hidden, on the corpus shown.
    void makeConcordanceWindow();
    // Makes the search panel, hidden, on the corpus shown; its index is built at once.
    void makeSearchPanel();
    // Adds Back, Forward, Go to Fragment and Graph to the View menu, and makes the fragment
    // list follow the fragment in the panes.
    void buildNavigation();
    // Opens Go to Fragment, made when first asked for.
    void showGoToFragment();
    // Highlights fragment name in the fragment list without selecting it a second time.
    void followInFragmentList(const QString& name);
    // Lets the application's shortcuts (quit, search, neighbourhood, comparison, concordance,
    // back, forward, go to fragment, graph) work while other, a window of the program, is
    // active; a shortcut that other has an action of its own for is left to that action.
    void shareShortcutsWith(QWidget* other);

    // The keyboard's way through the window (the tab order, links reached with Tab and followed
    // with Enter, a frame around the focus) and the names a screen reader gives the widgets.
    void buildKeyboardAccess();
    // Names fragment window for a screen reader by the fragment it shows.
    void nameFragmentWindow(WFragment* window);

    // Moves widget to point, given in main-window coordinates of the unscrolled canvas.
    void placeOnCanvas(QWidget* widget, const QPoint& point);
    // Makes the canvas just large enough for what it holds, plus a margin.
    void fitCanvas();
    // After fitting the canvas to a new listing, scrolls back to where the panes are.
    void showCanvasOrigin();

    QFontComboBox* comboFont = nullptr;
    QComboBox* comboSize = nullptr;
    QComboBox* comboHistory = nullptr;
    QToolButton* buttonBold = nullptr;
    QListWidget* listFrag = nullptr;
    QListWidget* listKey = nullptr;
    QToolBar* toolBar = nullptr;
    QToolButton* buttonCz = nullptr;
    QToolButton* buttonKeyList = nullptr;
    WFragment* paneGreek = nullptr;
    WFragment* paneCzech = nullptr;
    QTextEdit* paneLog = nullptr;
    QScrollArea* readingArea = nullptr;
    // The scrolled widget that holds the lists, the panes and the fragment windows.
    QWidget* canvas = nullptr;
    // Open fragment windows in creation order; the window owns them as children.
    std::vector<WFragment*> fragWindows;
    QString lastKey;
    std::string lastGraph;
    // The last search listing (its log line's start and its fragments), which Cz runs again
    // in the other variant like a key listing or a graph view.
    std::string lastSearchPrefix;
    std::vector<std::string> lastSearchNames;
    SearchMatches lastSearchMatches;
    // Marks what the last search matched in the fragment windows and in the panes.
    void highlightSearchMatches();
    // The menu of what the reading area shows.
    QMenu* menuView = nullptr;
    // Created when first asked for; a child window, so it closes with this one.
    NeighbourhoodWindow* neighbourhoodWindow = nullptr;
    // Made when first asked for; a child window, so it closes with this one.
    ComparisonWindow* comparisonWindow = nullptr;
    // Created when first asked for; a child window, so it closes with this one.
    ConcordanceWindow* concordanceWindow = nullptr;
    // Back and Forward through the fragments shown in the panes.
    Navigation* navigation = nullptr;
    // Made when first asked for; a child window, so it closes with this one.
    GoToFragmentDialog* goToDialog = nullptr;
    // The notice of the corpus checker's findings at the window's foot, when there are any.
    QWidget* noticeFindings = nullptr;
    // The check running or last run.
    QFutureWatcher<std::vector<Finding>>* findingsCheck = nullptr;
    Dialogs& dialogs;
    const bool firstAuthor;
    const CorpusCheck checkCorpus;
    const QString configurationFile;
    // Reads the texts again for Reload Texts; empty when the window was given none.
    CorpusReload reloadCorpus;
    QAction* reloadAction = nullptr;
    // Preferences was shown in the panes after the last fragment they showed: Reload Texts shows
    // the configuration file as it is now.
    bool preferencesShown = false;
    // The file the log was saved to last, offered again.
    QString logFile;
    // Loaded at the start and replaced whole by Reload Texts.
    std::unique_ptr<Corpus> corpus;
    // Made when first opened. Declared after the corpus so that it goes first: its index and
    // hit list point into the corpus.
    std::unique_ptr<SearchPanel> searchPanel;
};
