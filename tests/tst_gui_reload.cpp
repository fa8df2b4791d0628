// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reload Texts (F5) after the texts change on disk, driven as a reader drives it: the fragment
// in the panes stays shown from the new texts, or the panes say that it is gone; texts that
// stop loading leave the old ones shown and say why; the log and the history are kept; the
// checker's findings show as at the start; every window made on the old texts is made again
// on the new ones. In the sanitizer build a window left pointing into the old texts is caught.

#include "corpus/Check.h"
#include "corpus/CorpusSource.h"
#include "corpus/Search.h"
#include "mainwindow/ComparisonWindow.h"
#include "mainwindow/ConcordanceWindow.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "mainwindow/SearchPanel.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/DispersionView.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <sstream>

using namespace Qt::StringLiterals;

namespace {

QByteArray greekText(const QByteArray& last = CorpusBuilder::block("B_3", "pyr{pyr} logos{logos}")) {
    return CorpusBuilder::block("B_1", "logos{logos} rhei{rheo}") +
           CorpusBuilder::block("B_2", "logos{logos}") + last;
}
QByteArray czechText(const QByteArray& last = CorpusBuilder::block("B_3", "oheň{pyr} slovo{logos}")) {
    return CorpusBuilder::block("B_1", "slovo{logos} plyne{rheo}") +
           CorpusBuilder::block("B_2", "slovo{logos}") + last;
}

void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QString lastLogLine(const QTextEdit* log) {
    const QStringList lines = log->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

// What --check prints for the texts in directory, without the last line end.
QString checkReport(const QString& directory) {
    std::ostringstream out;
    checkCorpus(CorpusSource::files(true, directory, directory), out);
    return QString::fromStdString(out.str()).chopped(1);
}

} // namespace

class TestReload : public QObject {
    Q_OBJECT
private slots:
    void changedTextsShowInPlace();
    void fragmentGone_data();
    void fragmentGone();
    void stopKeepsTheTextsShown_data();
    void stopKeepsTheTextsShown();
    void findingsAsAtTheStart();
    void configurationReadAgain();
    void toolWindowsMadeAgain();
    void concordanceKeepsTheReadersChoices();
    void neighbourhoodKeepsItsWayBack();
};

void TestReload::changedTextsShowInPlace() {
    CorpusBuilder fixture(greekText(), czechText());
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    QAction* reload = screen.menuEntry(u"&Reload Texts"_s);
    QVERIFY(reload);
    QCOMPARE(reload->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(reload->isEnabled());
    screen.selectFragment(u"B_1"_s);
    screen.selectFragment(u"B_2"_s);
    screen.selectFragment(u"B_1"_s);
    screen.log->setFocus();
    screen.log->moveCursor(QTextCursor::End);
    QTest::keyClicks(screen.log, u"my note"_s);
    QTest::keyClick(screen.log, Qt::Key_Return);

    // B_1 gains a word with a new key, B_4 comes after B_3.
    writeFileBytes(fixture.path() + u"/Bgr"_s, greekText().replace("rhei{rheo}", "rhei{rheo} nun{nun}") +
                                                   CorpusBuilder::block("B_4", "hodos{hodos}"));
    writeFileBytes(fixture.path() + u"/Bcz"_s, czechText().replace("plyne{rheo}", "plyne{rheo} teď{nun}") +
                                                   CorpusBuilder::block("B_4", "cesta{hodos}"));
    QTest::keyClick(screen.log, Qt::Key_F5);

    QCOMPARE(opened.dialogs->findingsBoxes.size(), 0);
    QVERIFY2(screen.greekPane->toPlainText().contains(u"rhei nun"_s),
             qPrintable(screen.greekPane->toPlainText()));
    QVERIFY2(screen.czechPane->toPlainText().contains(u"plyne teď"_s),
             qPrintable(screen.czechPane->toPlainText()));
    QCOMPARE(screen.greekPane->fragmentName, "B_1");
    QCOMPARE(itemTexts(screen.fragmentList), QStringList({u"B_1"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s}));
    QCOMPARE(screen.fragmentList->currentItem()->text(), u"B_1"_s);
    QCOMPARE(itemTexts(screen.keyList), QStringList({u"hodos"_s, u"logos"_s, u"nun"_s, u"pyr"_s, u"rheo"_s}));
    // The log is kept, and the reload is noted after the reader's note; nothing is selected again.
    QVERIFY(screen.log->toPlainText().contains(u"Fragment: B_1\nmy note"_s));
    QCOMPARE(lastLogLine(screen.log), u"Texts reloaded."_s);
    QCOMPARE(screen.historyEntries(), QStringList({u"B_1"_s, u"B_2"_s, u"B_1"_s}));

    // The new key is a link in the pane, and lists the fragment from the new texts.
    screen.listKey(u"hodos"_s);
    QCOMPARE(screen.windowNames(), QStringList{u"B_4"_s});
    // The history box still selects, from the new texts.
    screen.history->setCurrentIndex(1);
    emit screen.history->textActivated(u"B_2"_s);
    QCOMPARE(screen.greekPane->fragmentName, "B_2");
    QCOMPARE(screen.historyEntries().size(), 4);
    // The note typed before the reload is still the reader's: quitting asks.
    opened.dialogs->saveOrDiscardAnswer = SaveOrDiscard::Cancel;
    opened->close();
    QCOMPARE(opened.dialogs->saveOrDiscardQuestions.size(), 1);
}

void TestReload::fragmentGone_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<QString>("greekPane");
    QTest::addColumn<QString>("czechPane");
    QTest::newRow("gone from both texts: the panes say so")
        << greekText("") << czechText("") << u"B_3 is no longer in the texts."_s << QString();
    QTest::newRow("gone from the Czech text: no translation")
        << greekText() << czechText("") << u"(B_3, "_s << u"No translation of B_3."_s;
    QTest::newRow("renamed: gone") << greekText(CorpusBuilder::block("B_30", "pyr{pyr}"))
                                   << czechText(CorpusBuilder::block("B_30", "oheň{pyr}"))
                                   << u"B_3 is no longer in the texts."_s << QString();
}

void TestReload::fragmentGone() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QString, greekPane);
    QFETCH(QString, czechPane);
    CorpusBuilder fixture(greekText(), czechText());
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    screen.selectFragment(u"B_3"_s);
    writeFileBytes(fixture.path() + u"/Bgr"_s, greek);
    writeFileBytes(fixture.path() + u"/Bcz"_s, czech);
    QTest::keyClick(opened.get(), Qt::Key_F5);

    const QString greekShown = screen.greekPane->toPlainText();
    QVERIFY2(greekShown == greekPane || (greekPane.startsWith(u'(') && greekShown.contains(greekPane)),
             qPrintable(greekShown));
    QCOMPARE(screen.czechPane->toPlainText(), czechPane);
    if (greekShown == greekPane) {
        QTextCursor first(screen.greekPane->document());
        first.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(first.charFormat().foreground().color(), QColor(Qt::gray));
    }
    // Nothing stale is left to quote.
    QCOMPARE(screen.czechPane->citation(), QString());
    QCOMPARE(screen.fragmentList->findItems(u"B_3"_s, Qt::MatchExactly).isEmpty(), greekShown == greekPane);
    // The history keeps the name; choosing it again shows what the texts hold now.
    QCOMPARE(screen.historyEntries(), QStringList{u"B_3"_s});
    emit screen.history->textActivated(u"B_3"_s);
    QCOMPARE(screen.greekPane->toPlainText() == greekPane, greekShown == greekPane);
    emit screen.history->textActivated(u"B_1"_s);
    QVERIFY(screen.greekPane->toPlainText().contains(u"(B_1, "_s));
    // Graph on the panes' fragment and the neighbourhood window name what is there.
    QTest::keyClick(opened.get(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(opened->findChild<NeighbourhoodWindow*>()->fragmentName(), "B_1");
}

void TestReload::stopKeepsTheTextsShown_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<bool>("directoryGone");
    QTest::addColumn<QString>("firstError");
    // How many errors the box counts.
    QTest::addColumn<QString>("errors");
    QTest::newRow("a Czech key the Greek text lacks")
        << greekText() << czechText().replace("plyne{rheo}", "plyne{tekoucí}") << false
        << u"/Bcz:4: error: B_1: key \"tekoucí\" is not used in the Greek text"_s << u"1 error, 0 warnings"_s;
    QTest::newRow("a block without its lines")
        << greekText().replace("---lines:\n1\tlogos{logos}\n", "") << czechText() << false << QString()
        << u"1 error, 0 warnings"_s;
    QTest::newRow("the texts' directory gone")
        << greekText() << czechText() << true << QString() << u"1 error, 0 warnings"_s;
}

void TestReload::stopKeepsTheTextsShown() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(bool, directoryGone);
    QFETCH(QString, firstError);
    QFETCH(QString, errors);
    CorpusBuilder fixture(greekText(), czechText());
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"logos"_s);
    const QString greekShown = screen.greekPane->toPlainText();
    const QStringList keys = itemTexts(screen.keyList);
    const QString moved = fixture.path() + u".away"_s;
    if (directoryGone)
        QVERIFY(QDir().rename(fixture.path(), moved));
    writeFileBytes(fixture.path() + u"/Bgr"_s, greek);
    writeFileBytes(fixture.path() + u"/Bcz"_s, czech);
    if (directoryGone)
        QVERIFY(QDir(fixture.path()).removeRecursively());
    const QString report = checkReport(fixture.path());
    QTest::keyClick(opened.get(), Qt::Key_F5);
    if (directoryGone)
        QVERIFY(QDir().rename(moved, fixture.path()));

    QCOMPARE(opened.dialogs->findingsBoxes.size(), 1);
    const RecordingDialogs::Box& box = opened.dialogs->findingsBoxes[0];
    QCOMPARE(box.parent, opened.get());
    QCOMPARE(box.title, u"Texts not reloaded"_s);
    QVERIFY2(box.text.startsWith(u"The texts have errors that stop loading (%1):\n\n"_s.arg(errors)),
             qPrintable(box.text));
    if (!firstError.isEmpty())
        QVERIFY2(box.text.contains(u":\n\n"_s + fixture.path() + firstError), qPrintable(box.text));
    QVERIFY2(box.text.endsWith(u"\n\nThe texts read before stay shown; the details list every finding."_s),
             qPrintable(box.text));
    QCOMPARE(box.details, report);

    // The old texts stay shown and at work, the listing with them.
    QCOMPARE(screen.greekPane->toPlainText(), greekShown);
    QCOMPARE(itemTexts(screen.keyList), keys);
    QCOMPARE(screen.windowNames(), QStringList({u"B_2"_s, u"B_3"_s}));
    QVERIFY(!screen.log->toPlainText().contains(u"Texts reloaded."_s));
    screen.selectFragment(u"B_3"_s);
    QVERIFY(screen.greekPane->toPlainText().contains(u"(B_3, "_s));
    // Mended, the texts reload.
    writeFileBytes(fixture.path() + u"/Bgr"_s, greekText());
    writeFileBytes(fixture.path() + u"/Bcz"_s, czechText());
    QTest::keyClick(opened.get(), Qt::Key_F5);
    QCOMPARE(opened.dialogs->findingsBoxes.size(), 1);
    QCOMPARE(lastLogLine(screen.log), u"Texts reloaded."_s);
}

void TestReload::findingsAsAtTheStart() {
    CorpusBuilder fixture(greekText(), czechText());
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    QSignalSpy checked(opened.get(), &Skarnavoli::corpusChecked);
    // The start's check, on clean texts, finds nothing.
    QVERIFY(checked.wait());
    QVERIFY(!opened->findChild<QWidget*>(u"findingsNotice"_s));

    // A missing "}" loads, with a warning.
    writeFileBytes(fixture.path() + u"/Bgr"_s,
                   greekText().replace("B_2\nNote: n\n---lines:\n1\tlogos{logos}",
                                       "B_2\nNote: n\n---lines:\n1\tlogos{logos"));
    QTest::keyClick(opened.get(), Qt::Key_F5);
    QVERIFY(checked.wait());
    QCOMPARE(opened.dialogs->findingsBoxes.size(), 0);
    const QWidget* notice = opened->findChild<QWidget*>(u"findingsNotice"_s);
    QVERIFY(notice && notice->isVisible());
    QVERIFY(notice->findChild<QLabel*>()->text() == u"The corpus loaded with 1 warning."_s);

    // Clean again, the notice goes with the texts it was about, and the check finds nothing.
    writeFileBytes(fixture.path() + u"/Bgr"_s, greekText());
    QTest::keyClick(opened.get(), Qt::Key_F5);
    QVERIFY(!opened->findChild<QWidget*>(u"findingsNotice"_s));
    QVERIFY(checked.wait());
    QVERIFY(!opened->findChild<QWidget*>(u"findingsNotice"_s));
}

void TestReload::configurationReadAgain() {
    CorpusBuilder fixture(greekText(), czechText());
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    screen.menuEntry(u"&Preferences"_s)->trigger();
    QVERIFY2(screen.greekPane->toPlainText().startsWith(u"No configuration file"_s),
             qPrintable(screen.greekPane->toPlainText()));

    // rheo now counts as logos.
    const QByteArray configuration = "[unification]\n1 rheo logos\n";
    writeFileBytes(fixture.path() + u"/fragments_config"_s, configuration);
    QTest::keyClick(opened.get(), Qt::Key_F5);
    QCOMPARE(itemTexts(screen.keyList), QStringList({u"logos"_s, u"pyr"_s}));
    // Preferences, still in the panes, shows the file as it is now.
    QCOMPARE(screen.greekPane->toPlainText(), QString::fromUtf8(configuration));
    // A fragment shown since is shown again instead.
    screen.selectFragment(u"B_1"_s);
    QTest::keyClick(opened.get(), Qt::Key_F5);
    QVERIFY(screen.greekPane->toPlainText().contains(u"(B_1, "_s));
}


// The concordance made on the new texts shows the key as the reader left it: sorted, as wide,
// in the same variants and tab, with the keys added to the plot that the texts still have.
void TestReload::concordanceKeepsTheReadersChoices() {
    CorpusBuilder fixture(greekText(), czechText());
    OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    Skarnavoli& window = *opened;
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    auto* concordance = window.findChild<ConcordanceWindow*>();
    QVERIFY(concordance);
    concordance->showKey(u"logos"_s);
    const auto comboWith = [](const QWidget* in, const QString& item) {
        const QList<QComboBox*> combos = in->findChildren<QComboBox*>();
        const auto found = std::find_if(combos.begin(), combos.end(),
                                        [&item](const QComboBox* combo) { return combo->findText(item) >= 0; });
        return found == combos.end() ? nullptr : *found;
    };
    const auto contextWidth = [](const QWidget* in) {
        for (QSpinBox* spin : in->findChildren<QSpinBox*>())
            if (spin->suffix() == u" words"_s)
                return spin;
        return static_cast<QSpinBox*>(nullptr);
    };
    comboWith(concordance, u"Fragment order"_s)->setCurrentText(u"R1"_s);
    comboWith(concordance, u"Greek and Czech"_s)->setCurrentText(u"Czech"_s);
    contextWidth(concordance)->setValue(3);
    QComboBox* addKey = comboWith(concordance, u"rheo"_s);
    QVERIFY(addKey);
    addKey->setCurrentText(u"rheo"_s);
    auto* where = concordance->findChild<QTabWidget*>();
    where->setCurrentIndex(2);
    const QList<QPushButton*> buttons = concordance->findChildren<QPushButton*>();
    QTest::mouseClick(*std::find_if(buttons.begin(), buttons.end(),
                                    [](const QPushButton* button) { return button->text() == u"A&dd"_s; }),
                      Qt::LeftButton);
    QCOMPARE(concordance->dispersionView()->keys(), (std::vector<std::string>{"logos", "rheo"}));
    const std::string before = concordance->tableText(false);

    // The texts read again are the same: the window made on them shows the same.
    QTest::keyClick(&window, Qt::Key_F5);
    flushDeletions();
    QCOMPARE(window.findChildren<ConcordanceWindow*>().size(), 1);
    concordance = window.findChild<ConcordanceWindow*>();
    QCOMPARE(concordance->key(), u"logos"_s);
    QCOMPARE(comboWith(concordance, u"Fragment order"_s)->currentText(), u"R1"_s);
    QCOMPARE(comboWith(concordance, u"Greek and Czech"_s)->currentText(), u"Czech"_s);
    QCOMPARE(contextWidth(concordance)->value(), 3);
    QCOMPARE(concordance->findChild<QTabWidget*>()->currentIndex(), 2);
    QCOMPARE(concordance->dispersionView()->keys(), (std::vector<std::string>{"logos", "rheo"}));
    QCOMPARE(concordance->tableText(false), before);

    // rheo leaves the texts: the plot keeps logos alone.
    writeFileBytes(fixture.path() + u"/Bgr"_s, greekText().replace("rhei{rheo}", "rhei"));
    writeFileBytes(fixture.path() + u"/Bcz"_s, czechText().replace("plyne{rheo}", "plyne"));
    QTest::keyClick(&window, Qt::Key_F5);
    flushDeletions();
    concordance = window.findChild<ConcordanceWindow*>();
    QCOMPARE(concordance->key(), u"logos"_s);
    QCOMPARE(concordance->dispersionView()->keys(), std::vector<std::string>{"logos"});
}

// The neighbourhood made on the new texts goes Back through the fragments shown before that
// are still there, with the links among neighbours as they were.
void TestReload::neighbourhoodKeepsItsWayBack() {
    CorpusBuilder fixture(greekText(), czechText());
    OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    Skarnavoli& window = *opened;
    const WindowScreen screen(window);
    screen.selectFragment(u"B_1"_s);
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    screen.selectFragment(u"B_2"_s);
    screen.selectFragment(u"B_3"_s);
    auto* neighbourhood = window.findChild<NeighbourhoodWindow*>();
    neighbourhood->findChild<QCheckBox*>()->setChecked(true);

    // B_2 goes.
    writeFileBytes(fixture.path() + u"/Bgr"_s, greekText().replace(CorpusBuilder::block("B_2", "logos{logos}"), ""));
    writeFileBytes(fixture.path() + u"/Bcz"_s, czechText().replace(CorpusBuilder::block("B_2", "slovo{logos}"), ""));
    QTest::keyClick(&window, Qt::Key_F5);
    flushDeletions();
    QCOMPARE(window.findChildren<NeighbourhoodWindow*>().size(), 1);
    neighbourhood = window.findChild<NeighbourhoodWindow*>();
    QVERIFY(neighbourhood->isVisible());
    QCOMPARE(neighbourhood->fragmentName(), "B_3");
    QVERIFY(neighbourhood->findChild<QCheckBox*>()->isChecked());
    const QList<QToolButton*> buttons = neighbourhood->findChildren<QToolButton*>();
    QToolButton* back = *std::find_if(buttons.begin(), buttons.end(),
                                      [](const QToolButton* button) { return button->text() == u"Back"_s; });
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(neighbourhood->fragmentName(), "B_1");
    QCOMPARE(screen.greekPane->fragmentName, "B_1");
    QVERIFY(!back->isEnabled());
}

// The lines the search panel lists, under their fragments' rows.
static int hitsListed(const SearchPanel& panel) {
    const QAbstractItemModel* model = panel.findChild<QTreeView*>()->model();
    int lines = 0;
    for (int group = 0; group < model->rowCount(); ++group)
        lines += model->rowCount(model->index(group, 0));
    return lines;
}

void TestReload::toolWindowsMadeAgain() {
    CorpusBuilder fixture(greekText(), czechText());
    OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    Skarnavoli& window = *opened;
    const WindowScreen screen(window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"logos"_s);
    // The search panel with a query, the neighbourhood, a comparison and a concordance, all open.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    auto* panel = window.findChild<SearchPanel*>();
    QVERIFY(panel && panel->isVisible());
    panel->findChild<QLineEdit*>()->setText(u"logos"_s);
    QTest::keyClick(panel->findChild<QLineEdit*>(), Qt::Key_Return);
    QTRY_COMPARE(hitsListed(*panel), 6);
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    window.compareFragments({u"B_1"_s, u"B_3"_s});
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    window.findChild<ConcordanceWindow*>()->showKey(u"logos"_s);
    window.activateWindow();

    // B_3 goes; logos comes to B_4.
    writeFileBytes(fixture.path() + u"/Bgr"_s,
                   greekText(CorpusBuilder::block("B_4", "logos{logos} logos{logos}")));
    writeFileBytes(fixture.path() + u"/Bcz"_s, czechText(CorpusBuilder::block("B_4", "slovo{logos}")));
    QTest::keyClick(&window, Qt::Key_F5);
    flushDeletions();

    // One of each, on the new texts, open as before.
    QCOMPARE(screen.fragmentWindows().size(), 0);
    QCOMPARE(window.findChildren<SearchPanel*>().size(), 1);
    panel = window.findChild<SearchPanel*>();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->findChild<QLineEdit*>()->text(), u"logos"_s);
    // The program's shortcuts work from the panel made again, as from the first.
    const QList<QAction*> shared = panel->actions();
    QVERIFY(std::any_of(shared.begin(), shared.end(), [](const QAction* action) {
        return action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_G);
    }));
    // B_1, B_2 and B_4, each in both texts; B_4 twice in one Greek line counts once.
    QTRY_COMPARE(hitsListed(*panel), 6);

    QCOMPARE(window.findChildren<NeighbourhoodWindow*>().size(), 1);
    const NeighbourhoodWindow* neighbourhood = window.findChild<NeighbourhoodWindow*>();
    QVERIFY(neighbourhood->isVisible());
    QCOMPARE(neighbourhood->fragmentName(), "B_1");

    QCOMPARE(window.findChildren<ComparisonWindow*>().size(), 1);
    QCOMPARE(window.comparison()->shownNames(), QStringList{u"B_1"_s});
    QVERIFY(window.comparison()->isVisible());

    QCOMPARE(window.findChildren<ConcordanceWindow*>().size(), 1);
    const ConcordanceWindow* concordance = window.findChild<ConcordanceWindow*>();
    QVERIFY(concordance->isVisible());
    QCOMPARE(concordance->key(), u"logos"_s);
    QVERIFY2(concordance->tableText(false).find("B_4") != std::string::npos,
             concordance->tableText(false).c_str());
    QVERIFY(concordance->tableText(false).find("B_3") == std::string::npos);

    // At work on the new texts: a hit, a neighbour, a comparison, a listing and the lists.
    auto* hitList = panel->findChild<QTreeView*>();
    const QModelIndex lastGroup = hitList->model()->index(hitList->model()->rowCount() - 1, 0);
    hitList->setCurrentIndex(hitList->model()->index(hitList->model()->rowCount(lastGroup) - 1, 0, lastGroup));
    QCOMPARE(screen.greekPane->fragmentName, "B_4");
    window.compareFragments({u"B_4"_s});
    QCOMPARE(window.comparison()->shownNames(), QStringList({u"B_1"_s, u"B_4"_s}));
    QCOMPARE(neighbourhood->fragmentName(), "B_4");
    screen.listKey(u"logos"_s);
    QCOMPARE(screen.windowNames(), QStringList({u"B_1"_s, u"B_2"_s}));
    // Reloading twice in a row, and closing at once after, leaves nothing behind.
    QTest::keyClick(&window, Qt::Key_F5);
    QTest::keyClick(&window, Qt::Key_F5);
    opened.window.reset();
}

QTEST_MAIN(TestReload)
#include "tst_gui_reload.moc"
