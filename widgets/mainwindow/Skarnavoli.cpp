// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Skarnavoli.h"

#include "support/Version.h"
#include "corpus/Fragment.h"
#include "corpus/FragmentNames.h"
#include "app/Dialogs.h"
#include "mainwindow/ComparisonWindow.h"
#include "mainwindow/ConcordanceWindow.h"
#include "mainwindow/GoToFragmentDialog.h"
#include "mainwindow/Navigation.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "mainwindow/SearchPanel.h"
#include "view/AccessibleNames.h"
#include "view/FocusFrames.h"
#include "view/KeyboardLinks.h"
#include "view/NameRows.h"
#include "view/WFragment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <set>

namespace {

// Every tool button wears this frame and gradient; the open state reverses the gradient.
const char ToolButtonStyle[] =
    "QToolButton { border: 2px solid #8f8f91; border-radius: 6px; background-color: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #f6f7fa, stop: 1 #dadbde); }"
    "QToolButton:open { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,  "
    "stop: 0 #dadbde, stop: 1 #f6f7fa); }"
    // A switched-on button (Cz, Keys, B) looks pressed in: darker, shaded from the top.
    "QToolButton:checked { border-color: #5c5c60; background-color: qlineargradient(x1: 0, y1: 0, "
    "x2: 0, y2: 1, stop: 0 #a9abb0, stop: 1 #d2d3d7); }";

const char FirstAuthorName[] = "Dorvanteus";
const char SecondAuthorName[] = "Velmirodan";
const char SecondAuthorOption[] = "--velmirodan";

const int HistoryVisibleItems = 30;
// Heavier than QFont::Black, so the "B" reads as bold at a glance.
const int BoldButtonWeight = 1000;

// The lists hang below the menu bar and the tool bar.
const QPoint FragmentListPosition(4, 70);
const QPoint KeyListPosition(76, 70);
const int ListWidth = 70;
// Room the lists leave below themselves and above the tool bar.
const int ListHeightMargin = 80;
// Space between the lists and the panes.
const int PaneGap = 10;

const int PaneWidth = 380;
const int PaneHeight = 200;
const int GreekPaneTop = 70;
const int CzechPaneTop = 280;
const int LogPaneTop = 490;

// Fragment windows: the size of a pane, tiled in columns to the right of the panes.
const int FragmentWindowWidth = 380;
const int FragmentWindowHeight = 200;
const int FragmentGridOffset = 420;
const int FragmentGridTop = 70;
const int FragmentColumnPitch = 390;
const int FragmentRowPitch = 210;
// Height of the window not available to rows of fragment windows.
const int FragmentGridHeightMargin = 60;
// Gap after a shown key list in the width taken by the lists.
const int KeyListGap = 8;
// Room left on the canvas beyond the farthest widget: the gap between fragment windows.
const int CanvasMargin = 10;

// Fragment names in the log are links in the colour of links in the panes.
const QColor LogLinkColour = Qt::darkRed;
// Messages in place of a text: the colour of commentary.
const QColor MessageColour = Qt::gray;
// Time the window takes to show its first frame before the corpus is checked once more and the
// search panel is made.
const int FindingsCheckDelayMs = 300;

const char* authorName(bool firstAuthor) {
    return firstAuthor ? FirstAuthorName : SecondAuthorName;
}

} // namespace

Skarnavoli::Skarnavoli(std::unique_ptr<Corpus> loaded, bool ofFirstAuthor, CorpusCheck check,
                       Dialogs& shownBy, const QString& configuration, QWidget* parent)
    : QMainWindow(parent), dialogs(shownBy), firstAuthor(ofFirstAuthor), checkCorpus(std::move(check)),
      configurationFile(configuration), corpus(std::move(loaded)) {
    readingArea = new QScrollArea(this);
    readingArea->setFrameShape(QFrame::NoFrame);
    // The canvas fills the area and grows beyond it as far as its minimum size asks.
    readingArea->setWidgetResizable(true);
    // The window may still be made as small as the tool bar allows.
    readingArea->setMinimumSize(1, 1);
    canvas = new QWidget;
    readingArea->setWidget(canvas);
    setCentralWidget(readingArea);

    paneGreek = new WFragment(corpus->keyIndex, canvas);
    paneCzech = new WFragment(corpus->keyIndex, canvas);
    paneLog = new QTextEdit(canvas);
    paneLog->viewport()->installEventFilter(this);
    // Sees the wheel over the canvas itself and the wheel that a list or pane passes on.
    canvas->installEventFilter(this);

    const QString buttonStyle = QString::fromLatin1(ToolButtonStyle);

    toolBar = new QToolBar(this);
    toolBar->setWindowTitle(tr("Options"));
    toolBar->setMovable(false);

    listFrag = new QListWidget(canvas);
    new NameRows(listFrag);
    placeOnCanvas(listFrag, FragmentListPosition);
    connect(listFrag, &QListWidget::itemSelectionChanged, this, &Skarnavoli::onListFragLoad);

    listKey = new QListWidget(canvas);
    new NameRows(listKey);
    placeOnCanvas(listKey, KeyListPosition);
    listKey->setSortingEnabled(true);
    // Keeps the default width of a new child widget while listFrag is narrowed.
    listKey->setFixedWidth(listKey->width());
    connect(listKey, &QListWidget::itemSelectionChanged, this, &Skarnavoli::onListKeyLoad);

    const QString otherAuthor = QString::fromLatin1(authorName(!firstAuthor));
    const QString launchText = tr("Launch %1 Fragments").arg(otherAuthor);
    buildToolBar(buttonStyle, otherAuthor, launchText);

    for (const int size : QFontDatabase::standardSizes())
        comboSize->addItem(QString::number(size));
    comboSize->setCurrentIndex(comboSize->findText(QString::number(QApplication::font().pointSize()),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive));

    addToolBar(toolBar);
    buildMenu(tr("&Launch %1 Fragments").arg(otherAuthor));
    buildFileMenu();
    // Names by which tests find the widgets.
    listFrag->setObjectName(QStringLiteral("listFrag"));
    listKey->setObjectName(QStringLiteral("listKey"));
    paneGreek->setObjectName(QStringLiteral("paneGreek"));
    paneCzech->setObjectName(QStringLiteral("paneCzech"));
    paneLog->setObjectName(QStringLiteral("paneLog"));
    comboHistory->setObjectName(QStringLiteral("comboHistory"));
    comboFont->setObjectName(QStringLiteral("comboFont"));
    buttonCz->setObjectName(QStringLiteral("buttonCz"));
    buttonKeyList->setObjectName(QStringLiteral("buttonKeyList"));
    buttonBold->setObjectName(QStringLiteral("buttonBold"));
    buildSearch();
    buildComparison();
    buildConcordance();
    buildNavigation();
    setWindowTitle(QStringLiteral("Skarnavoli ") + QString::fromLatin1(programVersion));

    paneGreek->setAuthor(authorName(firstAuthor));
    paneCzech->setAuthor(authorName(firstAuthor));
    paneGreek->setFocus(Qt::OtherFocusReason);
    for (WFragment* pane : {paneGreek, paneCzech}) {
        pane->resize(PaneWidth, PaneHeight);
        // Installed after the pane's own filter, so this one sees the presses first.
        pane->viewport()->installEventFilter(this);
        syncFontControls(pane->font());
    }
    paneLog->resize(PaneWidth, PaneHeight);
    syncFontControls(paneLog->font());
    // The check reads the texts once more: it waits until the first frame is on the screen.
    QTimer::singleShot(FindingsCheckDelayMs, this, &Skarnavoli::startCorpusCheck);

    resizeEvent(nullptr);

    fillLists();
    buildKeyboardAccess();
}

void Skarnavoli::fillLists() {
    QStringList names;
    names.reserve(static_cast<qsizetype>(corpus->greek.size()));
    for (const Fragment& fragment : corpus->greek)
        names << utf8ToQString(fragment.name);
    listFrag->clear();
    listFrag->addItems(names);
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(corpus->keyIndex.keys.size()));
    for (const KeyEntry& entry : corpus->keyIndex.keys)
        keys << utf8ToQString(entry.key);
    // Sorted before they go in, in the list's own order (by code units, case-sensitive): the
    // list's own sort compares its items through their data and takes many times longer.
    std::sort(keys.begin(), keys.end());
    listKey->setSortingEnabled(false);
    listKey->clear();
    listKey->addItems(keys);
    listKey->setSortingEnabled(true);
}

Skarnavoli::~Skarnavoli() = default;

void Skarnavoli::buildToolBar(const QString& buttonStyle, const QString& otherAuthor,
                              const QString& launchText) {
    // The tool bar's widgets are made without a parent: adding one takes it out of its parent
    // and puts it into the tool bar, so a widget made in the tool bar would move twice.
    comboHistory = new QComboBox();
    comboHistory->setToolTip(tr("History"));
    comboHistory->setEditable(false);
    comboHistory->setMaxVisibleItems(HistoryVisibleItems);
    toolBar->addWidget(comboHistory);
    connect(comboHistory, &QComboBox::textActivated, this, &Skarnavoli::onFragSelected);

    buttonCz = new QToolButton();
    //: The button that shows the listed fragments in their Czech translation
    buttonCz->setText(tr("Cz"));
    buttonCz->setToolTip(tr("Language variant"));
    buttonCz->setStyleSheet(buttonStyle);
    buttonCz->setCheckable(true);
    toolBar->addWidget(buttonCz);
    connect(buttonCz, &QToolButton::toggled, this, &Skarnavoli::toggleCz);

    buttonKeyList = new QToolButton();
    buttonKeyList->setText(tr("Keys"));
    buttonKeyList->setToolTip(tr("Show keywords"));
    buttonKeyList->setStyleSheet(buttonStyle);
    buttonKeyList->setCheckable(true);
    buttonKeyList->setChecked(true);
    QPalette redLabel = buttonKeyList->palette();
    redLabel.setBrush(QPalette::ButtonText, QBrush(Qt::red));
    buttonKeyList->setPalette(redLabel);
    toolBar->addWidget(buttonKeyList);
    connect(buttonKeyList, &QToolButton::toggled, this, &Skarnavoli::toggleKeyList);

    toolBar->addSeparator();

    comboFont = new QFontComboBox();
    toolBar->addWidget(comboFont);
    connect(comboFont, &QComboBox::textActivated, paneGreek, &WFragment::textFamily);
    connect(comboFont, &QComboBox::textActivated, paneCzech, &WFragment::textFamily);

    comboSize = new QComboBox();
    comboSize->setEditable(true);
    comboSize->setObjectName(QStringLiteral("comboSize"));
    toolBar->addWidget(comboSize);
    connect(comboSize, &QComboBox::textActivated, paneGreek, &WFragment::textSize);
    connect(comboSize, &QComboBox::textActivated, paneCzech, &WFragment::textSize);

    buttonBold = new QToolButton();
    //: The bold font button: the first letter of the word for bold
    buttonBold->setText(tr("B"));
    buttonBold->setToolTip(tr("Bold Font"));
    buttonBold->setStyleSheet(buttonStyle);
    buttonBold->setCheckable(true);
    QFont heavy = buttonBold->font();
    heavy.setWeight(static_cast<QFont::Weight>(BoldButtonWeight));
    buttonBold->setFont(heavy);
    toolBar->addWidget(buttonBold);
    connect(buttonBold, &QToolButton::toggled, paneGreek, &WFragment::textBold);
    connect(buttonBold, &QToolButton::toggled, paneCzech, &WFragment::textBold);

    toolBar->addSeparator();

    auto* buttonGraph = new QToolButton();
    buttonGraph->setObjectName(QStringLiteral("buttonGraph"));
    buttonGraph->setText(tr("Graph"));
    buttonGraph->setToolTip(tr("Generate neighbour fragments"));
    buttonGraph->setStyleSheet(buttonStyle);
    toolBar->addWidget(buttonGraph);
    connect(buttonGraph, &QToolButton::clicked, this, &Skarnavoli::onGraph);

    // Pushes the launch button to the right end of the tool bar.
    auto* spacer = new QWidget();
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);

    auto* buttonLaunch = new QToolButton();
    buttonLaunch->setObjectName(QStringLiteral("buttonLaunch"));
    buttonLaunch->setText(otherAuthor);
    buttonLaunch->setToolTip(launchText);
    buttonLaunch->setStyleSheet(buttonStyle);
    toolBar->addWidget(buttonLaunch);
    connect(buttonLaunch, &QToolButton::clicked, this, &Skarnavoli::onAna);
}

void Skarnavoli::buildMenu(const QString& launchEntry) {
    auto* menu = new QMenu(tr("&Skarnavoli"), this);
    menu->addAction(tr("&Preferences"), this, &Skarnavoli::showPrefs);
    menu->addAction(launchEntry, this, &Skarnavoli::onAna);
    menu->addAction(tr("&About"), this, &Skarnavoli::about);
    auto* quit = new QAction(tr("&Quit"), this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    menu->addAction(quit);
    menuBar()->addMenu(menu);

    menuView = menuBar()->addMenu(tr("&View"));
    auto* neighbourhood = menuView->addAction(tr("&Neighbourhood"), this, &Skarnavoli::showNeighbourhood);
    neighbourhood->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    menuView->addSeparator();
    auto* closeWindows = new QAction(tr("&Close Fragment Windows"), this);
    closeWindows->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closeWindows, &QAction::triggered, this, &Skarnavoli::closeListing);
    menuView->addAction(closeWindows);
}

void Skarnavoli::syncFontControls(const QFont& font) {
    const auto exactly = Qt::MatchExactly | Qt::MatchCaseSensitive;
    comboFont->setCurrentIndex(comboFont->findText(QFontInfo(font).family(), exactly));
    comboSize->setCurrentIndex(comboSize->findText(QString::number(font.pointSize()), exactly));
}

void Skarnavoli::resizeEvent(QResizeEvent*) {
    // Reads the list widths before this call narrows listFrag.
    int left = listFrag->width() + PaneGap;
    if (buttonKeyList->isChecked())
        left += listKey->width();
    // The tool bar may have changed height: the lists keep their place in the window.
    placeOnCanvas(listFrag, FragmentListPosition);
    placeOnCanvas(listKey, KeyListPosition);
    placeOnCanvas(paneGreek, QPoint(left, GreekPaneTop));
    placeOnCanvas(paneCzech, QPoint(left, CzechPaneTop));
    placeOnCanvas(paneLog, QPoint(left, LogPaneTop));
    const int listHeight = std::max(0, height() - ListHeightMargin);
    listFrag->resize(ListWidth, listHeight);
    listKey->resize(ListWidth, listHeight);
    fitCanvas();
    if (noticeFindings)
        noticeFindings->move(0, height() - noticeFindings->height());
}

void Skarnavoli::placeOnCanvas(QWidget* widget, const QPoint& point) {
    // Where the unscrolled canvas begins in the window: under the menu bar and the tool bar.
    const QPoint origin = readingArea->geometry().topLeft() + readingArea->contentsRect().topLeft();
    widget->move(point - origin);
}

void Skarnavoli::fitCanvas() {
    QRect held;
    for (const QWidget* child : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            held |= child->geometry();
    canvas->setMinimumSize(held.right() + 1 + CanvasMargin, held.bottom() + 1 + CanvasMargin);
    // The area would learn of the new minimum only from a posted layout request; setting the
    // mode again sizes the canvas and the scroll bars at once.
    readingArea->setWidgetResizable(true);
}

void Skarnavoli::showCanvasOrigin() {
    fitCanvas();
    readingArea->horizontalScrollBar()->setValue(0);
    readingArea->verticalScrollBar()->setValue(0);
}

bool Skarnavoli::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ShiftModifier))
            return false;
        // Shift turns the wheel sideways: the horizontal scroll bar takes the vertical turn.
        QWheelEvent sideways(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                             wheel->angleDelta(), wheel->buttons(), wheel->modifiers() & ~Qt::ShiftModifier,
                             wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(readingArea->horizontalScrollBar(), &sideways);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == paneLog->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QString name = paneLog->anchorAt(press->position().toPoint());
        if (press->button() != Qt::LeftButton || name.isEmpty())
            return false;
        selectFragment(qstringToUtf8(name));
        return true;
    }

    // Choosing the fragment the list highlights already shows it again: the list itself
    // reports no change of selection then.
    if (listFrag && watched == listFrag->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QListWidgetItem* item = listFrag->itemAt(press->position().toPoint());
        // A Ctrl+click takes the selection away, which shows the current item as it is.
        if (press->button() == Qt::LeftButton && !(press->modifiers() & Qt::ControlModifier) && item &&
            item == listFrag->currentItem() && item->isSelected())
            selectFragment(qstringToUtf8(item->text()));
        return false;
    }
    if (listFrag && watched == listFrag && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && listFrag->currentItem()) {
            selectFragment(qstringToUtf8(listFrag->currentItem()->text()));
            return true;
        }
        return false;
    }

    WFragment* pane = nullptr;
    if (watched == paneGreek->viewport())
        pane = paneGreek;
    else if (watched == paneCzech->viewport())
        pane = paneCzech;
    else
        return QMainWindow::eventFilter(watched, event);

    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // Every link in a pane, the footer's fragment name included, is taken as a key.
            onKeySelected(pane->anchorAt(press->position().toPoint()));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Selection and fragment windows

void Skarnavoli::selectFragment(const std::string& name) {
    if (name.empty())
        return;
    const Fragment* greek = corpus->fragment(false, name);
    if (!greek)
        return;
    paneGreek->showFragment(*greek, false);
    const Fragment* czech = corpus->fragment(true, name);
    if (!czech) {
        // Never leave the previous translation under the new text.
        paneCzech->showPlainText(tr("No translation of %1.").arg(utf8ToQString(name)), MessageColour);
        emit fragmentShown(utf8ToQString(name));
        return;
    }
    paneCzech->showFragment(*czech, true);
    comboHistory->addItem(utf8ToQString(name));
    comboHistory->setCurrentIndex(comboHistory->count() - 1);
    appendLog(qstringToUtf8(tr("Fragment: %1").arg(utf8ToQString(name))) + "\n");
    emit fragmentShown(utf8ToQString(name));
}

void Skarnavoli::onFragSelected(QString name) {
    selectFragment(qstringToUtf8(name));
}

void Skarnavoli::onListFragLoad() {
    if (const QListWidgetItem* item = listFrag->currentItem())
        selectFragment(qstringToUtf8(item->text()));
}

void Skarnavoli::onFragSelectedFromCol2(QString name) {
    selectFragment(qstringToUtf8(name));
    closeFragmentWindows();
}

void Skarnavoli::openFragmentWindow(const std::string& name) {
    // A fragment missing from the chosen variant gets no window; the lookup has reported it.
    const Fragment* fragment = corpus->fragment(buttonCz->isChecked(), name);
    if (!fragment)
        return;

    auto* window = new WFragment(corpus->keyIndex, canvas);
    connect(comboSize, &QComboBox::textActivated, window, &WFragment::textSize);
    connect(comboFont, &QComboBox::textActivated, window, &WFragment::textFamily);
    connect(buttonBold, &QToolButton::toggled, window, &WFragment::textBold);
    fragWindows.push_back(window);
    const int position = static_cast<int>(fragWindows.size()) - 1;

    const int rows = std::max(1, (height() - FragmentGridHeightMargin) / FragmentRowPitch);
    int left = listFrag->width();
    if (buttonKeyList->isChecked())
        left += listKey->width() + KeyListGap;
    const int column = position / rows;
    const int row = position % rows;
    window->resize(FragmentWindowWidth, FragmentWindowHeight);
    placeOnCanvas(window, QPoint(left + FragmentGridOffset + column * FragmentColumnPitch,
                                 FragmentGridTop + row * FragmentRowPitch));
    // The chosen fonts go in while the document is still empty: the fragment's text then
    // starts from them and is laid out once, instead of once more for each choice.
    window->textSize(comboSize->currentText());
    window->textFamily(comboFont->currentText());
    window->textBold(buttonBold->isChecked());
    window->setAuthor(authorName(firstAuthor));
    window->showFragment(*fragment, false);
    nameFragmentWindow(window);
    auto* compare = new QAction(tr("Add to Comparison"), window);
    connect(compare, &QAction::triggered, this, [this, name] { addToComparison(utf8ToQString(name)); });
    window->addMenuAction(compare);
    window->show();
    connect(window, &WFragment::keySelected, this, &Skarnavoli::onKeySelected);
    connect(window, &WFragment::fragmentSelected, this, &Skarnavoli::onFragSelectedFromCol2);
    connect(window, &WFragment::concordanceRequested, this, &Skarnavoli::showConcordance);
}

void Skarnavoli::closeFragmentWindows() {
    // The focus stays with the reading: a window that had it hands it to the Greek pane.
    const QWidget* focused = QApplication::focusWidget();
    if (std::any_of(fragWindows.begin(), fragWindows.end(), [focused](const WFragment* window) {
            return window->isAncestorOf(focused) || window == focused;
        }))
        paneGreek->setFocus(Qt::OtherFocusReason);
    while (!fragWindows.empty()) {
        // Hidden at once, so that the canvas can shrink before the deletion comes.
        fragWindows.back()->hide();
        fragWindows.back()->deleteLater();
        fragWindows.pop_back();
    }
}

void Skarnavoli::closeListing() {
    closeFragmentWindows();
    paneGreek->clearHighlights();
    paneCzech->clearHighlights();
    fitCanvas();
}

void Skarnavoli::appendLog(const std::string& text) {
    appendLogEntry({{text, false}});
}

void Skarnavoli::appendLogEntry(const std::vector<LogPiece>& pieces) {
    // At the end whatever the reader has done with the log's cursor, as one edit, so that the
    // log is laid out once however many links the entry holds.
    QTextCursor end(paneLog->document());
    end.movePosition(QTextCursor::End);
    // What the program writes is no note of the reader's: the log counts as typed into only
    // when it was before.
    const bool typed = paneLog->document()->isModified();
    end.beginEditBlock();
    for (const LogPiece& piece : pieces) {
        const QString text = utf8ToQString(piece.text);
        QTextCharFormat format;
        if (piece.isLink) {
            format.setAnchor(true);
            format.setAnchorHref(text);
            format.setToolTip(text);
            format.setForeground(LogLinkColour);
        }
        end.insertText(text, format);
    }
    end.endEditBlock();
    paneLog->document()->setModified(typed);
    paneLog->moveCursor(QTextCursor::End);
    // What the reader types next is plain text, not part of a link before it.
    paneLog->setCurrentCharFormat(QTextCharFormat());
}

// ---------------------------------------------------------------------------------------
// Key listings and the graph view

void Skarnavoli::onKeySelected(QString key) {
    if (key.isEmpty())
        return;
    lastKey = key;
    lastGraph.clear();
    lastSearchNames.clear();
    lastSearchMatches.clear();
    const std::string keyText = qstringToUtf8(key);
    std::set<std::string> names;
    corpus->keyIndex.collectFragments(keyText, corpus->greek, names);
    openListing(qstringToUtf8(tr("Key: %1. Fragments: ").arg(key)),
                std::vector<std::string>(names.begin(), names.end()));

    // Where the key stands, in the windows and in the panes; the footer's fragment name,
    // which the panes list as a key, is none.
    std::set<int> listed;
    if (corpus->keyIndex.contains(keyText))
        listed.insert(corpus->keyIndex.indexOf(keyText));
    for (WFragment* view : fragWindows)
        view->highlightKeys(listed);
    paneGreek->highlightKeys(listed);
    paneCzech->highlightKeys(listed);
}

void Skarnavoli::openListing(const std::string& logPrefix, const std::vector<std::string>& names) {
    closeFragmentWindows();
    std::vector<LogPiece> entry{{logPrefix, false}};
    for (const std::string& name : names) {
        entry.push_back({name, true});
        entry.push_back({" ", false});
        // The fragment in the panes is listed but needs no window of its own.
        if (name != paneGreek->fragmentName)
            openFragmentWindow(name);
    }
    entry.push_back({"\n", false});
    appendLogEntry(entry);
    showCanvasOrigin();
}

void Skarnavoli::onListKeyLoad() {
    if (const QListWidgetItem* item = listKey->currentItem())
        onKeySelected(item->text());
}

void Skarnavoli::showGraph(const std::string& name) {
    if (name.empty())
        return;
    const Fragment* fragment = corpus->fragment(false, name);
    if (!fragment)
        return;
    closeFragmentWindows();
    paneGreek->clearHighlights();
    paneCzech->clearHighlights();

    std::vector<LogPiece> entry{{name, true}, {" -> ", false}};
    NeighbourWeights weights;
    fragment->collectNeighbours(*corpus, weights);
    for (const auto& [neighbour, weight] : weights) {
        entry.push_back({neighbour, true});
        entry.push_back({"(" + intToUtf8(weight) + "), ", false});
        openFragmentWindow(neighbour);
    }
    entry.push_back({"\n", false});
    appendLogEntry(entry);
    showCanvasOrigin();
}

void Skarnavoli::showNeighbourhood() {
    if (!neighbourhoodWindow)
        makeNeighbourhoodWindow();
    neighbourhoodWindow->showFragment(paneGreek->fragmentName);
    neighbourhoodWindow->show();
    neighbourhoodWindow->raise();
    neighbourhoodWindow->activateWindow();
}

void Skarnavoli::makeNeighbourhoodWindow() {
    neighbourhoodWindow = new NeighbourhoodWindow(*corpus, dialogs, this);
    connect(neighbourhoodWindow, &NeighbourhoodWindow::fragmentSelected, this,
            &Skarnavoli::onFragSelected);
    connect(neighbourhoodWindow, &NeighbourhoodWindow::comparisonRequested, this,
            &Skarnavoli::addToComparison);
    connect(this, &Skarnavoli::fragmentShown, neighbourhoodWindow,
            [shown = neighbourhoodWindow](const QString& name) { shown->showFragment(qstringToUtf8(name)); });
    connect(neighbourhoodWindow, &NeighbourhoodWindow::sharedKeysHovered, paneGreek,
            [this](const QList<int>& keys) {
                paneGreek->highlightKeys(std::set<int>(keys.begin(), keys.end()));
            });
    shareShortcutsWith(neighbourhoodWindow);
}

void Skarnavoli::onGraph() {
    lastGraph = paneGreek->fragmentName;
    lastKey.clear();
    lastSearchNames.clear();
    lastSearchMatches.clear();
    showGraph(lastGraph);
}

void Skarnavoli::toggleCz(bool) {
    // The panes always show both variants; only the listing's windows change variant.
    if (!lastGraph.empty())
        showGraph(lastGraph);
    else if (!lastKey.isEmpty())
        onKeySelected(lastKey);
    else if (!lastSearchNames.empty()) {
        openListing(lastSearchPrefix, lastSearchNames);
        highlightSearchMatches();
    }
}

// ---------------------------------------------------------------------------------------
// Options, About and the second instance

void Skarnavoli::about() {
    const QString text =
        QStringLiteral("Skarnavoli ") + QString::fromLatin1(programVersion) +
        QStringLiteral("\n" SKARNAVOLI_WEB_ADDRESS "\n") +
        tr("Contact: %1 (%2).")
            .arg(QStringLiteral(SKARNAVOLI_CONTACT_NAME), QStringLiteral(SKARNAVOLI_CONTACT_EMAIL)) +
        u'\n' + tr("Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).");
    dialogs.showAbout(this, tr("About"), text);
}

void Skarnavoli::showPrefs() {
    preferencesShown = true;
    paneCzech->showPlainText(QString(), Qt::black);
    QFile file(configurationFile);
    // A missing or unreadable file, or a directory of that name, is said so.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        paneGreek->showPlainText(tr("No configuration file %1.").arg(QFileInfo(file).absoluteFilePath()),
                                 MessageColour);
        return;
    }
    QTextStream stream(&file);
    // Plain text, whatever the file begins with.
    paneGreek->showPlainText(stream.readAll(), Qt::black);
}

void Skarnavoli::toggleKeyList(bool) {
    listKey->setVisible(buttonKeyList->isChecked());
    resizeEvent(nullptr);
}

void Skarnavoli::toggleKeywords(bool) {}

void Skarnavoli::onAna() {
    // The new instance loads the other author: the second by option, the first by default.
    QStringList arguments;
    if (firstAuthor)
        arguments << QString::fromLatin1(SecondAuthorOption);
    dialogs.startDetached(QCoreApplication::applicationFilePath(), arguments);
}

// ---------------------------------------------------------------------------------------
// Search

void Skarnavoli::buildSearch() {
    auto* search = new QAction(tr("&Search\u2026"), this);
    search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Made once the first frame is on the screen, so that its index is built by the first
    // search, or when asked for before.
    QTimer::singleShot(FindingsCheckDelayMs, this, [this] {
        if (!searchPanel)
            makeSearchPanel();
    });
    connect(search, &QAction::triggered, this, [this] {
        if (!searchPanel)
            makeSearchPanel();
        searchPanel->present();
    });
    // First in the menu, before the neighbourhood and closing the listing.
    menuView->insertAction(menuView->actions().value(0), search);
}

void Skarnavoli::makeSearchPanel() {
    searchPanel = std::make_unique<SearchPanel>(*corpus, dialogs, this);
    connect(searchPanel.get(), &SearchPanel::hitChosen, this, &Skarnavoli::onSearchHit);
    connect(searchPanel.get(), &SearchPanel::comparisonRequested, this, &Skarnavoli::addToComparison);
    shareShortcutsWith(searchPanel.get());
    connect(searchPanel.get(), &SearchPanel::openAllRequested, this,
            [this](const QString& query, const QStringList& names, const SearchMatches& matched) {
                std::vector<std::string> listed;
                for (const QString& name : names)
                    listed.push_back(qstringToUtf8(name));
                lastKey.clear();
                lastGraph.clear();
                lastSearchPrefix = qstringToUtf8(tr("Search: %1. Fragments: ").arg(query));
                lastSearchNames = std::move(listed);
                lastSearchMatches = matched;
                openListing(lastSearchPrefix, lastSearchNames);
                highlightSearchMatches();
            });
}

void Skarnavoli::highlightSearchMatches() {
    const auto highlight = [this](WFragment* view, bool czech) {
        const auto found = lastSearchMatches.find({view->fragmentName, czech});
        view->setHighlights(found == lastSearchMatches.end() ? QList<QTextCursor>()
                                                             : SearchPanel::rangesIn(*view, found->second));
    };
    for (WFragment* view : fragWindows)
        highlight(view, buttonCz->isChecked());
    highlight(paneGreek, false);
    highlight(paneCzech, true);
}

void Skarnavoli::onSearchHit(QString name, bool czech, std::vector<TokenPart> parts) {
    selectFragment(qstringToUtf8(name));
    WFragment* pane = czech ? paneCzech : paneGreek;
    if (pane->fragmentName != qstringToUtf8(name))
        return;
    const QList<QTextCursor> ranges = SearchPanel::rangesIn(*pane, parts);
    pane->setHighlights(ranges);
    if (!ranges.isEmpty()) {
        QTextCursor at(pane->document());
        at.setPosition(ranges.front().selectionStart());
        pane->setTextCursor(at);
        pane->ensureCursorVisible();
    }
}

// ---------------------------------------------------------------------------------------
// Comparison

void Skarnavoli::buildComparison() {
    auto* compare = new QAction(tr("Compare &Fragments"), this);
    compare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(compare, &QAction::triggered, this,
            [this] { addToComparison(utf8ToQString(paneGreek->fragmentName)); });
    // After the neighbourhood, before closing the listing.
    const QList<QAction*> entries = menuView->actions();
    const auto separator = std::find_if(entries.begin(), entries.end(),
                                        [](const QAction* entry) { return entry->isSeparator(); });
    menuView->insertAction(separator == entries.end() ? nullptr : *separator, compare);

    listFrag->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listFrag, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (const QListWidgetItem* item = listFrag->itemAt(position))
            execWithComparisonEntry(new QMenu(this), item->text(), listFrag->viewport()->mapToGlobal(position));
    });
    paneLog->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(paneLog, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QPoint inDocument = position + QPoint(paneLog->horizontalScrollBar()->value(),
                                                    paneLog->verticalScrollBar()->value());
        execWithComparisonEntry(paneLog->createStandardContextMenu(inDocument), paneLog->anchorAt(position),
                                paneLog->viewport()->mapToGlobal(position));
    });
}

void Skarnavoli::execWithComparisonEntry(QMenu* menu, const QString& name, const QPoint& global) {
    if (!name.isEmpty()) {
        if (!menu->isEmpty())
            menu->addSeparator();
        menu->addAction(tr("Add to Comparison"), this, [this, name] { addToComparison(name); });
    }
    if (!menu->isEmpty())
        menu->exec(global);
    delete menu;
}

void Skarnavoli::makeComparisonWindow() {
    comparisonWindow = new ComparisonWindow(*corpus, authorName(firstAuthor), this);
    comparisonWindow->textSize(comboSize->currentText());
    comparisonWindow->textFamily(comboFont->currentText());
    comparisonWindow->textBold(buttonBold->isChecked());
    connect(comboSize, &QComboBox::textActivated, comparisonWindow, &ComparisonWindow::textSize);
    connect(comboFont, &QComboBox::textActivated, comparisonWindow, &ComparisonWindow::textFamily);
    connect(buttonBold, &QToolButton::toggled, comparisonWindow, &ComparisonWindow::textBold);
    connect(comparisonWindow, &ComparisonWindow::keySelected, this, &Skarnavoli::onKeySelected);
    connect(comparisonWindow, &ComparisonWindow::addRequested, this,
            [this] { comparisonWindow->addFragment(paneGreek->fragmentName); });
    shareShortcutsWith(comparisonWindow);
}

void Skarnavoli::addToComparison(const QString& name) {
    if (!comparisonWindow)
        makeComparisonWindow();
    if (!name.isEmpty())
        comparisonWindow->addFragment(qstringToUtf8(name));
    comparisonWindow->show();
    comparisonWindow->raise();
    comparisonWindow->activateWindow();
}

void Skarnavoli::compareFragments(const QStringList& names) {
    for (const QString& name : names)
        addToComparison(name);
    if (names.isEmpty())
        addToComparison(QString());
}

// ---------------------------------------------------------------------------------------
// Concordance

void Skarnavoli::buildConcordance() {
    auto* concordance = new QAction(tr("Con&cordance\u2026"), this);
    concordance->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(concordance, &QAction::triggered, this, [this] { showConcordance(QString()); });
    // After the search, before the neighbourhood.
    menuView->insertAction(menuView->actions().value(1), concordance);
    for (WFragment* pane : {paneGreek, paneCzech})
        connect(pane, &WFragment::concordanceRequested, this, &Skarnavoli::showConcordance);
    listKey->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listKey, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QListWidgetItem* item = listKey->itemAt(position);
        if (!item)
            return;
        QMenu menu(listKey);
        const QString key = item->text();
        menu.addAction(tr("Concordance of %1").arg(key), this, [this, key] { showConcordance(key); });
        menu.exec(listKey->viewport()->mapToGlobal(position));
    });
}

void Skarnavoli::showConcordance(const QString& key) {
    if (!concordanceWindow)
        makeConcordanceWindow();
    if (!key.isEmpty())
        concordanceWindow->showKey(key);
    concordanceWindow->show();
    concordanceWindow->raise();
    concordanceWindow->activateWindow();
}

void Skarnavoli::makeConcordanceWindow() {
    concordanceWindow = new ConcordanceWindow(*corpus, dialogs, this);
    concordanceWindow->setObjectName(QStringLiteral("concordanceWindow"));
    connect(concordanceWindow, &ConcordanceWindow::useChosen, this,
            [this](const QString& name, bool czech, int number) {
                onSearchHit(name, czech, {TokenPart{number, 0, 0, true}});
            });
    connect(concordanceWindow, &ConcordanceWindow::fragmentChosen, this, &Skarnavoli::onFragSelected);
    shareShortcutsWith(concordanceWindow);
    connect(concordanceWindow, &ConcordanceWindow::fragmentsListed, this,
            [this](const QString& key, const QString& other, const QStringList& names) {
                std::vector<std::string> listed;
                for (const QString& name : names)
                    listed.push_back(qstringToUtf8(name));
                // Cz lists them again in the other variant, as it does a search's listing.
                lastKey.clear();
                lastGraph.clear();
                lastSearchMatches.clear();
                lastSearchPrefix = qstringToUtf8(tr("Keys: %1 + %2. Fragments: ").arg(key, other));
                lastSearchNames = std::move(listed);
                openListing(lastSearchPrefix, lastSearchNames);
                std::set<int> both;
                for (const QString& shown : {key, other})
                    both.insert(corpus->keyIndex.find(qstringToUtf8(shown)));
                for (WFragment* view : fragWindows)
                    view->highlightKeys(both);
                paneGreek->highlightKeys(both);
                paneCzech->highlightKeys(both);
            });
}

// ---------------------------------------------------------------------------------------
// Back, Forward, Go to Fragment and the shortcuts every window shares

void Skarnavoli::buildNavigation() {
    navigation = new Navigation(
        this, [this](const std::string& name) { return hasFragmentNamed(corpus->greek, name); });
    connect(this, &Skarnavoli::fragmentShown, navigation, &Navigation::visit);
    connect(navigation, &Navigation::fragmentRequested, this, &Skarnavoli::onFragSelected);
    connect(this, &Skarnavoli::fragmentShown, this, &Skarnavoli::followInFragmentList);
    // Whether there is anywhere to go depends on the texts too, which may have been read again.
    connect(menuView, &QMenu::aboutToShow, navigation, &Navigation::refresh);

    listFrag->installEventFilter(this);
    listFrag->viewport()->installEventFilter(this);

    auto* graph = new QAction(tr("G&raph"), this);
    graph->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    graph->setToolTip(tr("Generate neighbour fragments"));
    connect(graph, &QAction::triggered, this, &Skarnavoli::onGraph);
    auto* goTo = new QAction(tr("&Go to Fragment\u2026"), this);
    goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(goTo, &QAction::triggered, this, &Skarnavoli::showGoToFragment);
    // After closing the listing, at the end of the menu.
    menuView->addAction(graph);
    menuView->addSeparator();
    menuView->addAction(navigation->backAction());
    menuView->addAction(navigation->forwardAction());
    menuView->addAction(goTo);
}

void Skarnavoli::showGoToFragment() {
    if (!goToDialog) {
        // The list holds the names of the texts loaded, so completion offers those.
        goToDialog = new GoToFragmentDialog(
            listFrag->model(),
            [this](const std::string& typed) { return fragmentNameFor(corpus->greek, typed); }, this);
        connect(goToDialog, &GoToFragmentDialog::fragmentChosen, this, &Skarnavoli::onFragSelected);
        shareShortcutsWith(goToDialog);
    }
    goToDialog->present();
}

void Skarnavoli::followInFragmentList(const QString& name) {
    const QListWidgetItem* current = listFrag->currentItem();
    // The row chosen stays, also where two fragments have this name.
    if (current && current->isSelected() && current->text() == name)
        return;
    const QList<QListWidgetItem*> found =
        listFrag->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    {
        // The panes show it already: the list's change of selection must not select it again.
        const QSignalBlocker quiet(listFrag);
        listFrag->setCurrentItem(found.front());
    }
    listFrag->scrollToItem(found.front());
}

void Skarnavoli::shareShortcutsWith(QWidget* other) {
    static const QList<QKeySequence> shared = {
        QKeySequence(Qt::CTRL | Qt::Key_Q),
        QKeySequence(Qt::CTRL | Qt::Key_F),
        QKeySequence(Qt::CTRL | Qt::Key_G),
        QKeySequence(Qt::CTRL | Qt::Key_D),
        QKeySequence(Qt::CTRL | Qt::Key_K),
        QKeySequence(Qt::ALT | Qt::Key_Left),
        QKeySequence(Qt::ALT | Qt::Key_Right),
        QKeySequence(Qt::CTRL | Qt::Key_L),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
    };
    // Two actions of one window with the same shortcut would both be ambiguous.
    QList<QKeySequence> taken;
    for (const QAction* own : other->findChildren<QAction*>())
        taken << own->shortcuts();
    for (const QAction* menuEntry : menuBar()->actions()) {
        if (!menuEntry->menu())
            continue;
        for (QAction* action : menuEntry->menu()->actions())
            if (shared.contains(action->shortcut()) && !taken.contains(action->shortcut()))
                other->addAction(action);
    }
}

// ---------------------------------------------------------------------------------------
// The keyboard and screen readers

void Skarnavoli::buildKeyboardAccess() {
    // Enter on a link of a pane does what a click does: every link there, the footer's
    // fragment name included, is taken as a key (see eventFilter).
    for (WFragment* pane : {paneGreek, paneCzech}) {
        connect(pane, &WFragment::keySelected, this, &Skarnavoli::onKeySelected);
        connect(pane, &WFragment::fragmentSelected, this, &Skarnavoli::onKeySelected);
    }
    // The log's links select their fragment, as a click does. Tab walks the links instead of
    // typing a tab, and leaves the log after the last.
    paneLog->setTabChangesFocus(true);
    connect(new KeyboardLinks(paneLog), &KeyboardLinks::linkActivated, this, &Skarnavoli::onFragSelected);
    new FocusFrames(this);

    auto* buttonGraph = toolBar->findChild<QToolButton*>(QStringLiteral("buttonGraph"));
    auto* buttonLaunch = toolBar->findChild<QToolButton*>(QStringLiteral("buttonLaunch"));
    // Tab goes through the tool bar, the lists, the panes and the log, then the fragment windows.
    const QList<QWidget*> order{comboHistory, buttonCz,    buttonKeyList, comboFont, comboSize,
                                buttonBold,   buttonGraph, buttonLaunch,  listFrag,  listKey,
                                paneGreek,    paneCzech,   paneLog};
    for (int n = 1; n < order.size(); ++n)
        if (order[n - 1] && order[n])
            setTabOrder(order[n - 1], order[n]);

    const auto name = [](QWidget* widget, const QString& accessibleName, const QString& description) {
        if (widget)
            nameForScreenReaders(widget, accessibleName, description);
    };
    name(readingArea, tr("Reading area"),
         tr("The lists, the panes, the log and the fragment windows; the arrow keys scroll it."));
    name(listFrag, tr("Fragments"), tr("Every fragment of the corpus; choosing one shows it in the panes."));
    name(listKey, tr("Keys"), tr("Every key of the corpus; choosing one opens the fragments that use it."));
    name(paneGreek, tr("Greek text"),
         tr("The fragment shown, in Greek. Tab reaches its keyword links; Enter lists the fragments of a "
            "key."));
    name(paneCzech, tr("Czech translation"),
         tr("The fragment shown, in Czech, with its references. Tab reaches its keyword links; Enter lists "
            "the fragments of a key."));
    name(paneLog, tr("Log"),
         tr("What was shown, each fragment name a link: Tab and Shift+Tab reach the links after and before "
            "the cursor, Enter shows the fragment. Notes can be typed here."));
    name(comboHistory, tr("History"), tr("The fragments shown so far; choosing one shows it again."));
    name(buttonCz, tr("Czech variant"), tr("Shows the fragment windows in the Czech translation."));
    name(buttonKeyList, tr("Key list"), tr("Shows or hides the list of keys."));
    name(comboFont, tr("Font"), tr("The font family of the texts."));
    name(comboSize, tr("Font size"), tr("The size of the texts in points."));
    name(buttonBold, tr("Bold"), tr("Shows the texts in bold."));
    name(buttonGraph, tr("Graph"),
         tr("Opens a fragment window for each neighbour of the fragment shown and logs them."));
    if (buttonLaunch)
        name(buttonLaunch, buttonLaunch->toolTip(),
             tr("Starts the program on the other author's fragments."));
}

void Skarnavoli::nameFragmentWindow(WFragment* window) {
    nameForScreenReaders(window, tr("Fragment %1").arg(utf8ToQString(window->fragmentName)),
                         tr("Tab reaches its links; Enter on a key lists the fragments of the key, on the "
                            "fragment's name shows it in the panes."));
}
