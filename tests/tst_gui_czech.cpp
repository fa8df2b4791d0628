// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in Czech, as a reader whose language is Czech sees it: the menus, the tool
// bar's labels and tool tips, the log's entries, the gray messages, the findings notice and
// the toolkit's own dialog buttons. And the locales that have no translation, which keep
// every text English.
//
// The corpus is the fixture in data/mainwindow (its Czech text lacks B_5; the key thelka is
// in every fragment but B_6).

#include "app/Dialogs.h"
#include "corpus/Check.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "mainwindow/WindowLanguage.h"
#include "testsupport.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every menu of the menu bar as "Menu: entry, entry, ...", separators left out.
QStringList menusShown(Skarnavoli& window) {
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions()) {
        QStringList entries;
        for (const QAction* action : menu->menu()->actions())
            if (!action->isSeparator())
                entries.append(action->text());
        menus.append(menu->text() + u": "_s + entries.join(u", "_s));
    }
    return menus;
}

std::vector<Finding> findingsOf(int errors, int warnings) {
    std::vector<Finding> findings;
    for (int n = 0; n < errors; ++n)
        findings.push_back(Finding{"Bgr", n + 1, Severity::Error, "e"});
    for (int n = 0; n < warnings; ++n)
        findings.push_back(Finding{"Bcz", n + 1, Severity::Warning, "w"});
    return findings;
}

} // namespace

class TestCzechWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void menusAndToolBarSpeakCzech();
    void logAndGrayMessagesSpeakCzech();
    void findingsNoticeSpeaksCzech();
    void findingCountsTakeCzechPlurals_data();
    void findingCountsTakeCzechPlurals();
    void dialogButtonsAreTheToolkitsCzech();
    void otherLocalesKeepEnglish_data();
    void otherLocalesKeepEnglish();

private:
    std::unique_ptr<WindowLanguage> czech;
};

void TestCzechWindow::initTestCase() {
    // As the program installs it for LANG=cs_CZ.UTF-8, without touching the environment.
    czech = std::make_unique<WindowLanguage>(QLocale(u"cs_CZ"_s));
    QVERIFY(czech->programTranslated());
    QVERIFY2(czech->toolkitTranslated(), "Qt's Czech translation is missing (Debian: qt6-translations-l10n)");
}

void TestCzechWindow::cleanupTestCase() {
    czech.reset();
}

void TestCzechWindow::menusAndToolBarSpeakCzech() {
    const OpenWindow window = openMainWindow(testDataPath(u"mainwindow"_s));
    QVERIFY(window.window);
    const WindowScreen screen(*window);
    QCOMPARE(menusShown(*window),
             QStringList({u"&Skarnavoli: &Předvolby, &Spustit fragmenty autora Velmirodan, &O programu, &Ukončit"_s,
                          u"&Zobrazení: &Hledat…, &Konkordance…, &Sousedství, &Porovnat fragmenty, "
                          u"&Zavřít okna fragmentů, &Graf, Zpě&t, &Vpřed, &Jít na fragment…"_s}));

    QToolButton* keys = screen.button(u"Klíče"_s);
    QVERIFY(keys);
    QCOMPARE(keys->toolTip(), u"Zobrazit klíčová slova"_s);
    QToolButton* bold = screen.button(u"T"_s);
    QVERIFY(bold);
    QCOMPARE(bold->toolTip(), u"Tučné písmo"_s);
    QToolButton* launch = screen.button(u"Velmirodan"_s);
    QVERIFY(launch);
    QCOMPARE(launch->toolTip(), u"Spustit fragmenty autora Velmirodan"_s);
    QVERIFY(screen.button(u"Graf"_s));
    QCOMPARE(screen.history->toolTip(), u"Historie"_s);
}

void TestCzechWindow::logAndGrayMessagesSpeakCzech() {
    const OpenWindow window = openMainWindow(testDataPath(u"mainwindow"_s));
    QVERIFY(window.window);
    const WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"thelka"_s);
    QCOMPARE(screen.log->toPlainText(),
             u"Fragment: B_1\nKlíč: thelka. Fragmenty: B_1 B_10 B_2 B_3 B_4 B_5 \n"_s);
    // The fragment names stay links that open the fragment, whatever the words around them.
    QCOMPARE(screen.log->document()->toHtml().count(u"href=\"B_"_s), 6);

    screen.selectFragment(u"B_5"_s);
    QCOMPARE(screen.czechPane->toPlainText(), u"Fragment B_5 nemá překlad."_s);

    screen.menuEntry(u"&Předvolby"_s)->trigger();
    QVERIFY(screen.greekPane->toPlainText().startsWith(u"Konfigurační soubor "_s));
    QVERIFY(screen.greekPane->toPlainText().endsWith(u" chybí."_s));
}

void TestCzechWindow::findingsNoticeSpeaksCzech() {
    // A missing "}" loads, with a warning.
    const QByteArray greek =
        CorpusBuilder::block("B_1", "1\tmalo vorta{vortos} rhei{rheo}") + CorpusBuilder::block("B_2", "1\tvorta{vortos");
    const QByteArray czech =
        CorpusBuilder::block("B_1", "1\tmalé vorty{vortos} plyne{rheo}") + CorpusBuilder::block("B_2", "1\tvorty{vortos}");
    CorpusBuilder fixture(greek, czech);
    const OpenWindow window = openMainWindow(fixture.path());
    QVERIFY(window.window);
    QWidget* notice = nullptr;
    QTRY_VERIFY((notice = window->findChild<QWidget*>(u"findingsNotice"_s)) != nullptr);
    QCOMPARE(notice->findChild<QLabel*>()->text(), u"Korpus byl načten s nálezy: 1 varování."_s);
    QStringList buttons;
    for (const QPushButton* button : notice->findChildren<QPushButton*>())
        buttons.append(button->text());
    QCOMPARE(buttons, QStringList({u"Zobrazit nálezy"_s, u"Skrýt"_s}));
    QTest::mouseClick(notice->findChildren<QPushButton*>().value(0), Qt::LeftButton);
    QCOMPARE(window.dialogs->findingsBoxes.size(), 1);
    QCOMPARE(window.dialogs->findingsBoxes[0].title, u"Nálezy v korpusu"_s);
}

void TestCzechWindow::findingCountsTakeCzechPlurals_data() {
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("countsOfNoneLeftOut");
    // Czech has three forms: one, two to four, and five or more (and none).
    QTest::newRow("1 error, 0 warnings") << 1 << 0 << u"1 chyba, 0 varování"_s << u"1 chyba"_s;
    QTest::newRow("3 errors, 1 warning") << 3 << 1 << u"3 chyby, 1 varování"_s << u"3 chyby, 1 varování"_s;
    QTest::newRow("5 errors, 2 warnings") << 5 << 2 << u"5 chyb, 2 varování"_s << u"5 chyb, 2 varování"_s;
    QTest::newRow("0 errors, 4 warnings") << 0 << 4 << u"0 chyb, 4 varování"_s << u"4 varování"_s;
}

void TestCzechWindow::findingCountsTakeCzechPlurals() {
    QFETCH(int, errors);
    QFETCH(int, warnings);
    const std::vector<Finding> findings = findingsOf(errors, warnings);
    QTEST(findingsCountText(findings, CountOfNone::Shown), "shown");
    QTEST(findingsCountText(findings, CountOfNone::LeftOut), "countsOfNoneLeftOut");
}

void TestCzechWindow::dialogButtonsAreTheToolkitsCzech() {
    // The real box, read and closed by a timer as a reader would close it.
    QStringList buttons;
    QTimer::singleShot(0, [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QAbstractButton* button : box->buttons())
            buttons.append(button->text());
        box->close();
    });
    ModalDialogs().showFindings(nullptr, u"title"_s, u"text"_s, findingsOf(1, 0));
    buttons.sort();
    QCOMPARE(buttons, QStringList({u"Ukázat podrobnosti..."_s, u"Zavřít"_s}));
}

void TestCzechWindow::otherLocalesKeepEnglish_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << u"en_US"_s;
    QTest::newRow("C") << u"C"_s;
    // The toolkit has a German translation; the program has none, so neither is installed.
    QTest::newRow("de_DE") << u"de_DE"_s;
}

void TestCzechWindow::otherLocalesKeepEnglish() {
    QFETCH(QString, locale);
    czech.reset();
    {
        const WindowLanguage other{QLocale(locale)};
        QVERIFY(!other.programTranslated());
        const OpenWindow window = openMainWindow(testDataPath(u"mainwindow"_s));
        QVERIFY(window.window);
        const WindowScreen screen(*window);
        QVERIFY(screen.menuEntry(u"&Preferences"_s));
        screen.listKey(u"thelka"_s);
        QCOMPARE(screen.log->toPlainText(), u"Key: thelka. Fragments: B_1 B_10 B_2 B_3 B_4 B_5 \n"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Close"), u"Close"_s);
    }
    czech = std::make_unique<WindowLanguage>(QLocale(u"cs_CZ"_s));
}

QTEST_MAIN(TestCzechWindow)
#include "tst_gui_czech.moc"
